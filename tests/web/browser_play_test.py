#!/usr/bin/python3
"""The browser build (build/web/) played in headless Chromium, driven over its DevTools protocol.

Serves the page on 127.0.0.1 and, in one fresh browser profile:
  1. plays the whole story with the autoplay bot (`?autoplay`) and passes when the page reports
     every completion and the stored count and coins the terminal's autoplay expects;
  2. reloads (`?stored`) and finds that progress kept in the browser's storage;
  3. draws the main menu and a level from the golden images' scripts (`?script=NAME`) and
     compares the screenshots loosely with the desktop's pictures in tests/golden/;
  4. measures the figures bench/README.md gives (first frame, fps in the gameplay view).
Exits 77 (skipped) without Chromium or the web build; prints a line per check.
Uses Debian's python3-websocket; run it with /usr/bin/python3.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

LEVELS = 14
COINS_PER_LEVEL = 450
SKIP = 77


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def chromium_flags(profile, port_file_dir):
    flags = [
        "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
        "--enable-webgl", "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-first-run", "--disable-quic", "--no-default-browser-check", "--mute-audio",
        "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
        "--window-size=1320,800", "--remote-debugging-port=0", "--user-data-dir=" + profile,
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses its sandbox to root
    return flags


class DevTools:
    """One page target over the DevTools protocol."""

    def __init__(self, url, console_log):
        import websocket  # Debian's python3-websocket
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = console_log

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                self.console.write(" ".join(str(a.get("value", a.get("description", ""))) for a in args) + "\n")
                self.console.flush()
            elif message.get("method") == "Runtime.exceptionThrown":
                self.console.write("exception: " + json.dumps(message["params"]["exceptionDetails"]) + "\n")
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def report(self):
        return self.evaluate("window.hdReport ? JSON.stringify(window.hdReport) : '{}'")

    def wait_for(self, key, seconds, also=None):
        """Polls window.hdReport until it holds `key`; fails on the page's own error report."""
        end = time.time() + seconds
        while time.time() < end:
            report = json.loads(self.report() or "{}")
            if "error" in report:
                raise AssertionError("the page reports: " + str(report["error"]))
            if key in report and (also is None or also(report)):
                return report
            time.sleep(0.5)
        raise AssertionError(f"no '{key}' in the page's report within {seconds} s: {self.report()}")

    def open(self, url):
        self.call("Page.navigate", url=url)


def read_png(data):
    """RGB rows of an 8-bit PNG (colour types 2 and 6)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and ctype in (2, 6), f"PNG of depth {depth}, colour type {ctype}"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def blocks(png, across=32, down=18):
    """The picture as across x down mean colours: what a loose comparison looks at."""
    width, height, bpp, rows = png
    out = []
    for by in range(down):
        for bx in range(across):
            total, n = [0, 0, 0], 0
            for y in range(by * height // down, (by + 1) * height // down, 3):
                row = rows[y]
                for x in range(bx * width // across, (bx + 1) * width // across, 3):
                    for ch in range(3):
                        total[ch] += row[x * bpp + ch]
                    n += 1
            out.append([t / max(n, 1) for t in total])
    return out


def compare_loosely(shot, golden):
    """Mean colour difference of the blocks (0-255) and the share of blocks far apart."""
    a, b = blocks(shot), blocks(golden)
    diffs = [sum(abs(x - y) for x, y in zip(p, q)) / 3 for p, q in zip(a, b)]
    return sum(diffs) / len(diffs), sum(1 for d in diffs if d > 40) / len(diffs)


def canvas_screenshot(page):
    rect = json.loads(page.evaluate(
        "JSON.stringify((r => ({x: r.x, y: r.y, width: r.width, height: r.height}))"
        "(document.getElementById('canvas').getBoundingClientRect()))"))
    width = page.evaluate("document.getElementById('canvas').width")
    clip = dict(rect, scale=width / rect["width"])
    shot = page.call("Page.captureScreenshot", format="png", clip=clip)
    return base64.b64decode(shot["data"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, help="the web build's folder (build/web)")
    parser.add_argument("--golden", required=True, help="the desktop's golden images (tests/golden)")
    parser.add_argument("--out", default=None, help="where the screenshots and the console log go")
    parser.add_argument("--story-seconds", type=float, default=1800, help="how long the whole story may take")
    args = parser.parse_args()

    chromium = shutil.which("chromium")
    if not chromium or not os.path.isfile(os.path.join(args.site, "hearthday.wasm")):
        print("skipped: needs Debian's chromium and the web build (./scripts/web)")
        return SKIP
    out = args.out or tempfile.mkdtemp(prefix="hearthday-web-")
    os.makedirs(out, exist_ok=True)
    server = serve(args.site)
    site = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="hearthday-chromium-")
    browser = subprocess.Popen([chromium, *chromium_flags(profile, profile), "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "chromium.log"), "w"))
    failures = []
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        target = next(t for t in targets if t["type"] == "page")
        console = open(os.path.join(out, "console.log"), "w")
        page = DevTools(target["webSocketDebuggerUrl"], console)
        page.call("Runtime.enable")
        page.call("Page.enable")

        def check(name, ok, detail):
            print(("ok      " if ok else "FAILED  ") + name + ": " + detail, flush=True)
            if not ok:
                failures.append(name)

        # 1. The whole story.
        start = time.time()
        page.open(site + "?autoplay")
        report = page.wait_for("autoplay", args.story_seconds)
        a = report["autoplay"]
        wall = time.time() - start
        check("autoplay", a["ok"] and a["completions"] == LEVELS and a["cleared"] == LEVELS
              and a["coins"] == LEVELS * COINS_PER_LEVEL,
              f"{a['completions']} completions, stored Level_Cleared_Count {a['cleared']} and Coins {a['coins']} "
              f"(expected {LEVELS} and {LEVELS * COINS_PER_LEVEL}); {a['gameSeconds']} s of game time in "
              f"{a['wallSeconds']} s: {a['gameSeconds'] / max(a['wallSeconds'], 0.001):.1f} times real time "
              f"({wall:.0f} s with loading)")
        page.wait_for("storageSaves", 60, lambda r: r["storageSaves"] >= 1)

        # 2. A reload keeps it.
        page.open(site + "?stored")
        stored = page.wait_for("stored", 120)["stored"]
        check("progress kept over a reload", stored is not None and stored["cleared"] == a["cleared"]
              and stored["coins"] == a["coins"], f"the browser's storage reads {stored}")

        # 3. Pictures against the desktop's.
        for name in ("main_menu", "gameplay_hud"):
            page.open(site + f"?script={name}")
            page.wait_for("picture", 180)
            shot = canvas_screenshot(page)
            with open(os.path.join(out, f"{name}.png"), "wb") as f:
                f.write(shot)
            with open(os.path.join(args.golden, f"{name}.png"), "rb") as f:
                golden = read_png(f.read())
            mean, far = compare_loosely(read_png(shot), golden)
            check(f"picture {name}", mean < 20 and far < 0.1,
                  f"mean block difference {mean:.1f} of 255, {far:.0%} of blocks far apart "
                  f"(the screenshot is {out}/{name}.png)")

        # 4. The figures: the first frame of the player's game, then fps in the gameplay view.
        page.open(site + "?scene=Gameplay")
        first = page.wait_for("firstFrameMs", 180)["firstFrameMs"]
        time.sleep(8)
        fps = json.loads(page.report()).get("fps")
        print(f"figures: first frame {first / 1000:.2f} s after the page began loading; "
              f"{fps} fps in the gameplay view (level index 0, 1280x720)", flush=True)
        sizes = {n: os.path.getsize(os.path.join(args.site, n)) for n in ("hearthday.wasm", "hearthday.data",
                                                                          "hearthday.js")}
        packed = {n: len(zlib.compress(open(os.path.join(args.site, n), "rb").read(), 9)) for n in sizes}
        print("figures: download " + ", ".join(f"{n} {sizes[n] / 1e6:.1f} MB ({packed[n] / 1e6:.1f} MB compressed)"
                                               for n in sizes), flush=True)
    finally:
        browser.terminate()
        try:
            browser.wait(20)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if failures:
        print("browser play FAILED: " + ", ".join(failures) + f" (console log in {out}/console.log)")
        return 1
    print("browser play passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
