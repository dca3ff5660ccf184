#!/usr/bin/env python3
"""content/icons/ is what tools/icon/build.py draws: the script is run into a scratch folder and
every icon must be there byte for byte, each the size its name says, with nothing else beside
them. On a difference the message names the icon and the command that redraws it."""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.path.join(REPO, "tools", "icon", "build.py")
ICONS = os.path.join(REPO, "content", "icons")
REDRAW = "run python3 tools/icon/build.py and commit the result"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def png_size(data):
    """(width, height) from the header of a PNG, or None when it is not one."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def problems(drawn, committed):
    out = []
    names = sorted(os.listdir(drawn))
    for name in names:
        data = read(os.path.join(drawn, name))
        size = int(name[len("hearthday-"):-len(".png")])
        if png_size(data) != (size, size):
            out.append("%s: the script draws it at %s, not %dx%d" % (name, png_size(data), size, size))
        path = os.path.join(committed, name)
        if not os.path.exists(path):
            out.append("%s: missing from content/icons/ (%s)" % (name, REDRAW))
        elif read(path) != data:
            out.append("%s: differs from what the script draws (%s)" % (name, REDRAW))
    for name in sorted(set(os.listdir(committed)) - set(names)):
        out.append("%s: in content/icons/ but not drawn by tools/icon/build.py" % name)
    return out


def main():
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, BUILD, "--out", scratch], check=True)
        found = problems(scratch, ICONS)
    for p in found:
        print(p)
    if found:
        return 1
    print("content/icons/ is what tools/icon/build.py draws")
    return 0


if __name__ == "__main__":
    sys.exit(main())
