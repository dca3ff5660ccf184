#!/usr/bin/env python3
"""Draws the game's icon, a house with a heart in its window under a warm roof on a teal tile,
at every size the desktop asks for: content/icons/hearthday-SIZE.png (the window's icon and the
installed hicolor icons). Standard library only, and only arithmetic whose result is the same on
every machine, so a rebuild writes the same bytes.

    python3 tools/icon/build.py [--out DIR]
"""
import argparse
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

TILE_TOP = (0x3B, 0xA6, 0xA0)
TILE_BOTTOM = (0x1F, 0x6E, 0x6A)
WALL = (0xFF, 0xF4, 0xE0)
ROOF = (0xE2, 0x5B, 0x45)
CHIMNEY = (0xB8, 0x44, 0x34)
HEART = (0xE2, 0x5B, 0x45)
DOOR = (0x8A, 0x5A, 0x3C)


def length(x, y):
    return math.sqrt(x * x + y * y)


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance to a box centred on (cx, cy) with half sizes hw, hh and corners of radius r."""
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    return length(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def convex(px, py, corners):
    """Distance to a convex polygon, corners clockwise as seen (y down): the farthest edge line.
    Outside a corner it reads a little short, which only softens the corner's last pixel."""
    d = -1e9
    n = len(corners)
    for i in range(n):
        ax, ay = corners[i]
        bx, by = corners[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        l = length(ex, ey)
        # Positive on the outer side of the edge.
        d = max(d, ((py - ay) * ex - (px - ax) * ey) / l)
    return d


def circle(px, py, cx, cy, r):
    return length(px - cx, py - cy) - r


def heart(px, py, cx, cy, s):
    """Two lobes and a point: s is the heart's half width."""
    lobe = s * 0.52
    left = circle(px, py, cx - s * 0.47, cy - s * 0.12, lobe)
    right = circle(px, py, cx + s * 0.47, cy - s * 0.12, lobe)
    point = convex(px, py, [(cx - s * 0.93, cy + s * 0.02), (cx, cy + s * 0.98),
                            (cx + s * 0.93, cy + s * 0.02), (cx, cy - s * 0.35)])
    return min(left, right, point)


def layers(x, y):
    """(distance, colour) of each shape from the back, in unit coordinates (y down)."""
    t = min(max((y - 0.06) / 0.88, 0.0), 1.0)
    tile = tuple(a + (b - a) * t for a, b in zip(TILE_TOP, TILE_BOTTOM))
    return [
        (rounded_box(x, y, 0.5, 0.5, 0.44, 0.44, 0.16), tile),
        (rounded_box(x, y, 0.69, 0.30, 0.045, 0.10, 0.01), CHIMNEY),
        (rounded_box(x, y, 0.5, 0.62, 0.25, 0.19, 0.02), WALL),
        (convex(x, y, [(0.16, 0.47), (0.84, 0.47), (0.5, 0.18)]), ROOF),
        (heart(x, y, 0.5, 0.545, 0.1), HEART),
        (rounded_box(x, y, 0.5, 0.745, 0.055, 0.065, 0.015), DOOR),
    ]


def pixel(x, y, scale):
    """The pixel's straight-alpha colour: each shape covers by its distance in pixels."""
    r = g = b = a = 0.0
    for d, colour in layers(x, y):
        cover = min(max(0.5 - d * scale, 0.0), 1.0)
        if cover <= 0.0:
            continue
        # Premultiplied "over".
        r = colour[0] * cover + r * (1.0 - cover)
        g = colour[1] * cover + g * (1.0 - cover)
        b = colour[2] * cover + b * (1.0 - cover)
        a = cover + a * (1.0 - cover)
    if a <= 0.0:
        return (0, 0, 0, 0)
    return (int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5), int(a * 255 + 0.5))


def draw(size):
    rows = []
    for j in range(size):
        row = bytearray(b"\x00")  # filter: none
        y = (j + 0.5) / size
        for i in range(size):
            row.extend(pixel((i + 0.5) / size, y, size))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "content", "icons"), help="folder to write the PNGs to")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(args.out, "hearthday-%d.png" % size)
        with open(path, "wb") as f:
            f.write(png(size, draw(size)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
