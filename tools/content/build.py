"""Rewrites every content file the scripts here write, from the scripts.

They write the scenes (all but the hand-written demo), the prefabs, the navigation graph and the
StoreData resource; the fonts are not theirs. Each file names its script in "generatedBy".

    python3 tools/content/build.py             # rewrites content/ in place
    python3 tools/content/build.py --out DIR   # writes the same files under DIR instead

The output depends only on the scripts, so a second run changes nothing; the content test
runs this into a scratch folder and compares it with content/."""
import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from scene_kit import CONTENT  # noqa: E402  (after the path is set)

# Every script that writes content files, each by its write(content_dir).
GENERATORS = [
    "analytics_objects",
    "banner_test_scene",
    "boot_scenes",
    "gameplay_scene",
    "main_menu",
    "navigation",
    "prefabs_and_menu",
    "store_data",
    "wheel_scene",
]


def build(content_dir):
    for name in GENERATORS:
        importlib.import_module(name).write(content_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=CONTENT, metavar="DIR", help="the folder to write into (default: content/)")
    args = parser.parse_args()
    build(os.path.abspath(args.out))


if __name__ == "__main__":
    main()
