#!/usr/bin/env python3
"""The committed content/ is what the scripts in tools/content/ write: build.py is run into a
scratch folder (twice, under different hash seeds, so an order that depends on the run shows)
and every file it writes must be in content/ byte for byte. A committed file that names a script
no run writes is stale. On a difference the message names the file and the script to run.

The comparison itself is first tried on a fixture with one file edited, one missing and one
stale, so a check that stopped seeing differences fails here too."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.path.join(REPO, "tools", "content", "build.py")
CONTENT = os.path.join(REPO, "content")
REBUILD = "run ./scripts/content (python3 tools/content/build.py) and commit the result"


def files_under(root):
    out = []
    for folder, _, names in os.walk(root):
        for name in names:
            out.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(out)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def script_of(data):
    """The "generatedBy" of a written file, or None."""
    try:
        return json.loads(data.decode("utf-8")).get("generatedBy")
    except (ValueError, AttributeError):
        return None


def first_different_line(a, b):
    for number, (x, y) in enumerate(zip(a.split(b"\n"), b.split(b"\n")), start=1):
        if x != y:
            return number
    return min(a.count(b"\n"), b.count(b"\n")) + 1


def problems(generated, committed):
    """Every way the committed folder differs from the generated one, one message each."""
    out = []
    written = files_under(generated)
    for rel in written:
        data = read(os.path.join(generated, rel))
        script = script_of(data)
        if not script:
            out.append("%s: a generated file without its script in \"generatedBy\"" % rel)
            continue
        if not os.path.isfile(os.path.join(REPO, script)):
            out.append("%s: \"generatedBy\" names %s, which is not there" % (rel, script))
        target = os.path.join(committed, rel)
        if not os.path.isfile(target):
            out.append("content/%s is missing; %s writes it: %s" % (rel, script, REBUILD))
        elif read(target) != data:
            out.append("content/%s (line %d) is not what %s writes: %s"
                       % (rel, first_different_line(read(target), data), script, REBUILD))
    for rel in files_under(committed):
        if rel in written or not rel.endswith(".json"):
            continue
        script = script_of(read(os.path.join(committed, rel)))
        if script:
            out.append("content/%s says %s writes it, but no script does any more: delete it or write it again"
                       % (rel, script))
    return out


def generate(into, seed):
    env = dict(os.environ, PYTHONHASHSEED=str(seed), PYTHONDONTWRITEBYTECODE="1")
    env.pop("HEARTHDAY_KEYSTORE_ALIAS", None)  # the committed StoreData is the development one
    run = subprocess.run([sys.executable, BUILD, "--out", into], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("tools/content/build.py failed:\n" + run.stdout + run.stderr)


def self_check(generated, scratch):
    fixture = os.path.join(scratch, "fixture")
    shutil.copytree(generated, fixture)
    edited, removed = "scenes/wheel.json", "prefabs/analytics.json"
    with open(os.path.join(fixture, edited), "r+b") as f:
        data = f.read().replace(b'"scene": "Wheel"', b'"scene": "Whee1"', 1)
        f.seek(0)
        f.write(data)
        f.truncate()
    os.remove(os.path.join(fixture, removed))
    with open(os.path.join(fixture, "scenes", "old.json"), "w") as f:
        f.write('{"generatedBy": "tools/content/old_scene.py", "scene": "Old", "objects": []}\n')
    with open(os.path.join(fixture, "scenes", "by_hand.json"), "w") as f:
        f.write('// written by hand\n{"scene": "ByHand", "objects": []}\n')
    found = problems(generated, fixture)
    expected = [
        "content/prefabs/analytics.json is missing; tools/content/analytics_objects.py writes it: " + REBUILD,
        "content/scenes/wheel.json (line 3) is not what tools/content/wheel_scene.py writes: " + REBUILD,
        "content/scenes/old.json says tools/content/old_scene.py writes it, but no script does any more: "
        "delete it or write it again",
    ]
    if found != expected:
        sys.exit("the comparison itself is off on its fixture:\n  found:    %s\n  expected: %s" % (found, expected))


def main():
    scratch = tempfile.mkdtemp(prefix="hd-content-")
    try:
        first, second = os.path.join(scratch, "first"), os.path.join(scratch, "second")
        generate(first, 1)
        generate(second, 2)
        self_check(first, scratch)
        found = ["a second run writes something else: " + p for p in problems(first, second)]
        found += problems(first, CONTENT)
        if found:
            sys.exit("content/ is not what tools/content/ writes:\n  " + "\n  ".join(found))
        print("%d generated files match content/" % len(files_under(first)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
