"""The committed content/models/ is what the scripts in tools/art/ write, in structure: the
scripts are run into a scratch folder (build.py) and each model is compared with the committed
one on its nodes and their parents, meshes (triangles, materials, skinned or not), skins (joint
names in order), animation clips (names and lengths, to the millisecond) and image count. Each
difference names the model and what differs. A committed model no script writes is stale.

Rules that hold whoever made a model: a file stays under 1 MB; a person (a Body with outfits)
draws under 3,000 triangles with any one outfit on, since the game renders in software; and
every humanoid (build.HUMANOIDS) has the joints of HumanoidClips, nested alike, so its clips
play on all of them.

    python3 tools/art/check.py               # builds into a scratch folder and compares
    python3 tools/art/check.py --built DIR   # compares models already built into DIR

The comparison is first tried on a fixture (one clip renamed, a joint dropped, a model missing,
a stale one), so a check that stopped seeing differences fails too.

Blender writes the same bytes run after run (one thread each); the check does not ask for that,
since another machine's floating point may differ in the last bit."""
import argparse
import json
import os
import shutil
import struct
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402
import glb  # noqa: E402

REBUILD = "run ./scripts/art and commit the result"
MAX_BYTES = 1 << 20
MAX_PERSON_TRIANGLES = 3000


def models_in(folder):
    return sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".glb")) if os.path.isdir(folder) else []


def _clip_text(ms):
    return "%.3f s" % (ms / 1000.0)


def differences(name, made, kept):
    """What differs between the structure a script makes (made) and the committed one (kept)."""
    out = []
    where = "content/models/%s.glb" % name
    for node in sorted(set(made["nodes"]) - set(kept["nodes"])):
        out.append("%s: lacks the node %s (parent/node)" % (where, node))
    for node in sorted(set(kept["nodes"]) - set(made["nodes"])):
        out.append("%s: has the node %s, which the script no longer makes" % (where, node))
    for mesh in sorted(set(made["meshes"]) | set(kept["meshes"])):
        a, b = made["meshes"].get(mesh), kept["meshes"].get(mesh)
        if a is None or b is None:
            out.append("%s: mesh %s is %s" % (where, mesh, "missing" if b is None else "not made by the script"))
            continue
        for key in ("triangles", "materials", "skinned"):
            if a[key] != b[key]:
                out.append("%s: mesh %s has %s %s, the script makes %s" % (where, mesh, key, json.dumps(b[key]),
                                                                         json.dumps(a[key])))
    if made["skins"] != kept["skins"]:
        out.append("%s: skin joints are %s, the script makes %s" % (where, json.dumps(kept["skins"]),
                                                                   json.dumps(made["skins"])))
    for clip in sorted(set(made["clips"]) | set(kept["clips"])):
        a, b = made["clips"].get(clip), kept["clips"].get(clip)
        if b is None:
            out.append("%s: lacks the clip \"%s\"" % (where, clip))
        elif a is None:
            out.append("%s: has the clip \"%s\", which the script no longer makes" % (where, clip))
        elif a != b:
            out.append("%s: clip \"%s\" is %s long, the script makes it %s" % (where, clip, _clip_text(b), _clip_text(a)))
    if made["images"] != kept["images"]:
        out.append("%s: has %d images, the script makes %d" % (where, kept["images"], made["images"]))
    return out


def budget(name, path, doc):
    """The rules every model keeps, whoever made it."""
    out = []
    size = os.path.getsize(path)
    if size > MAX_BYTES:
        out.append("content/models/%s.glb is %d bytes, over %d" % (name, size, MAX_BYTES))
    meshes = glb.structure(doc)["meshes"]
    if "Body" in meshes:
        outfits = [m["triangles"] for n, m in meshes.items() if n.startswith("Outfit")]
        worst = meshes["Body"]["triangles"] + max(outfits or [0])
        if worst >= MAX_PERSON_TRIANGLES:
            out.append("content/models/%s.glb draws %d triangles with its largest outfit, %d at most"
                       % (name, worst, MAX_PERSON_TRIANGLES - 1))
    return out


def skeleton(doc):
    """Each joint of the model's first skin with its parent joint's name."""
    nodes = doc.get("nodes", [])
    parent = {}
    for i, node in enumerate(nodes):
        for child in node.get("children", []):
            parent[child] = i
    joints = doc["skins"][0]["joints"] if doc.get("skins") else []
    names = {j: nodes[j].get("name", "") for j in joints}
    return {names[j]: names.get(parent.get(j), "") for j in joints}


def shared_skeleton(kept_dir):
    """Humanoids whose joints differ from HumanoidClips'."""
    out = []
    path = os.path.join(kept_dir, "HumanoidClips.glb")
    if not os.path.isfile(path):
        return out
    try:
        want = skeleton(glb.read_json(path))
    except glb.GlbError:
        return out
    for name in build.HUMANOIDS[1:]:
        try:
            have = skeleton(glb.read_json(os.path.join(kept_dir, name + ".glb")))
        except (OSError, glb.GlbError):
            continue  # reported as missing or broken already
        if have != want:
            odd = sorted(set(have.items()) ^ set(want.items()))
            out.append("content/models/%s.glb: its joints are not HumanoidClips' (joint, parent): %s"
                       % (name, ", ".join("%s under %s" % (j, p or "nothing") for j, p in odd[:6])))
    return out


def problems(made_dir, kept_dir):
    """Every way kept_dir differs from made_dir, one message each."""
    out = []
    made, kept = models_in(made_dir), models_in(kept_dir)
    for name in made:
        if name not in kept:
            out.append("content/models/%s.glb is missing: %s" % (name, REBUILD))
            continue
        try:
            doc = glb.read_json(os.path.join(kept_dir, name + ".glb"))
        except glb.GlbError as e:
            out.append("content/models/%s.glb: %s" % (name, str(e).split(": ", 1)[-1]))
            continue
        found = differences(name, glb.structure(glb.read_json(os.path.join(made_dir, name + ".glb"))),
                            glb.structure(doc))
        out += [f + ": " + REBUILD for f in found]
        out += budget(name, os.path.join(kept_dir, name + ".glb"), doc)
    for name in kept:
        if name not in made:
            out.append("content/models/%s.glb is written by no script in tools/art/: delete it or add its script"
                       % name)
    return out + shared_skeleton(kept_dir)


def rewrite_json(path, change):
    """Rewrites a glTF binary with its JSON chunk passed through change(doc)."""
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length].decode("utf-8"))
    change(doc)
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    text += b" " * (-len(text) % 4)
    rest = data[20 + length:]
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + len(rest)))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text + rest)


def self_check(made_dir, scratch):
    fixture = os.path.join(scratch, "fixture")
    shutil.copytree(made_dir, fixture)

    def rename_walk(doc):
        for anim in doc["animations"]:
            if anim["name"] == "Walk":
                anim["name"] = "Wa1k"

    def drop_last_joint(doc):
        doc["skins"][0]["joints"].pop()

    def rename_left_foot(doc):
        for node in doc["nodes"]:
            if node.get("name") == "Foot.L":
                node["name"] = "LeftFoot"

    rewrite_json(os.path.join(fixture, "HumanoidClips.glb"), rename_walk)
    rewrite_json(os.path.join(fixture, "Dog.glb"), drop_last_joint)
    rewrite_json(os.path.join(fixture, "Doctor.glb"), rename_left_foot)
    os.remove(os.path.join(fixture, "Cash.glb"))
    shutil.copy(os.path.join(made_dir, "Tray.glb"), os.path.join(fixture, "OldChair.glb"))
    with open(os.path.join(fixture, "Vacuum.glb"), "wb") as f:
        f.write(b"glTF")
    found = problems(made_dir, fixture)
    dog_joints = glb.structure(glb.read_json(os.path.join(made_dir, "Dog.glb")))["skins"]
    doctor_joints = glb.structure(glb.read_json(os.path.join(made_dir, "Doctor.glb")))["skins"]
    expected = [
        "content/models/Cash.glb is missing: " + REBUILD,
        "content/models/Doctor.glb: lacks the node Shin.L/Foot.L (parent/node): " + REBUILD,
        "content/models/Doctor.glb: has the node Shin.L/LeftFoot, which the script no longer makes: " + REBUILD,
        "content/models/Doctor.glb: skin joints are %s, the script makes %s: %s"
        % (json.dumps([[j if j != "Foot.L" else "LeftFoot" for j in doctor_joints[0]]]), json.dumps(doctor_joints),
           REBUILD),
        "content/models/Dog.glb: skin joints are %s, the script makes %s: %s"
        % (json.dumps([dog_joints[0][:-1]]), json.dumps(dog_joints), REBUILD),
        "content/models/HumanoidClips.glb: has the clip \"Wa1k\", which the script no longer makes: " + REBUILD,
        "content/models/HumanoidClips.glb: lacks the clip \"Walk\": " + REBUILD,
        "content/models/Vacuum.glb: too short for a glTF binary (4 bytes)",
        "content/models/OldChair.glb is written by no script in tools/art/: delete it or add its script",
        "content/models/Doctor.glb: its joints are not HumanoidClips' (joint, parent): "
        "Foot.L under Shin.L, LeftFoot under Shin.L",
    ]
    if found != expected:
        sys.exit("the comparison itself is off on its fixture:\n  found:    %s\n  expected: %s"
                 % ("\n            ".join(found), "\n            ".join(expected)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--built", metavar="DIR", help="models already built into DIR (default: build them now)")
    parser.add_argument("--models", default=build.MODELS, metavar="DIR", help="the committed models (content/models/)")
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="hd-art-")
    try:
        started = time.monotonic()
        made = args.built or os.path.join(scratch, "made")
        if not args.built:
            build.build(made)
        self_check(made, scratch)
        found = problems(made, args.models)
        if found:
            sys.exit("content/models/ is not what tools/art/ writes:\n  " + "\n  ".join(found))
        print("%d models match content/models/ (%.1f s)" % (len(models_in(made)), time.monotonic() - started))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
