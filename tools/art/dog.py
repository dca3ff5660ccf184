"""Dog.glb: the family's dog on a small skeleton of its own, with the clips "Idle", "Walk" (a
trot) and "Carried" (held in the arms: legs hanging, the belly on the origin, where the hands
hold it). Joints: Hips (root) > Spine > Chest > Neck > Head; Chest > FrontLeg.L > FrontPaw.L;
Hips > BackLeg.L > BackPaw.L (and .R); Hips > Tail. It stands on the origin facing -Y.

    blender -b --factory-startup -P tools/art/dog.py -- --out content/models"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402
from lib import anim, export, materials as m, rig, scene, shapes  # noqa: E402
from lib.humanoid import finish_body  # noqa: E402

P = {"tail": (0, 0.36, 0.4), "tailbase": (0, 0.27, 0.3), "hips": (0, 0.18, 0.27), "chest": (0, -0.08, 0.28),
     "neck": (0, -0.16, 0.36), "head": (0, -0.21, 0.41), "snout": (0, -0.34, 0.38)}
for side, x in (("L", 0.07), ("R", -0.07)):
    P["shoulder." + side], P["elbow." + side], P["fpaw." + side] = (x, -0.08, 0.24), (x, -0.09, 0.12), (x, -0.11, 0.02)
    P["hip." + side], P["hock." + side], P["bpaw." + side] = (x, 0.18, 0.24), (x, 0.22, 0.1), (x, 0.2, 0.02)

BONES = [("Hips", P["hips"], (0, 0.05, 0.275), None, False),
         ("Spine", (0, 0.05, 0.275), P["chest"], "Hips", True),
         ("Chest", P["chest"], P["neck"], "Spine", True),
         ("Neck", P["neck"], P["head"], "Chest", True),
         ("Head", P["head"], P["snout"], "Neck", True),
         ("Tail", P["tailbase"], P["tail"], "Hips", False)]
for s in ("L", "R"):
    BONES += [("FrontLeg." + s, P["shoulder." + s], P["elbow." + s], "Chest", False),
              ("FrontPaw." + s, P["elbow." + s], P["fpaw." + s], "FrontLeg." + s, True),
              ("BackLeg." + s, P["hip." + s], P["hock." + s], "Hips", False),
              ("BackPaw." + s, P["hock." + s], P["bpaw." + s], "BackLeg." + s, True)]

CHAINS = [["tail", "tailbase", "hips", "chest", "neck", "head", "snout"]]
for s in ("L", "R"):
    CHAINS += [["chest", "shoulder." + s, "elbow." + s, "fpaw." + s], ["hips", "hip." + s, "hock." + s, "bpaw." + s]]
RADII = {"tail": 0.012, "tailbase": 0.025, "hips": (0.095, 0.085), "chest": (0.105, 0.1), "neck": (0.06, 0.06),
         "head": (0.085, 0.08), "snout": (0.042, 0.038)}
for s in ("L", "R"):
    RADII.update({"shoulder." + s: 0.038, "elbow." + s: 0.024, "fpaw." + s: 0.027,
                  "hip." + s: 0.045, "hock." + s: 0.024, "bpaw." + s: 0.027})


def body(arm):
    names, edges = [], []
    for chain in CHAINS:
        for a, b in zip(chain, chain[1:]):
            for n in (a, b):
                if n not in names:
                    names.append(n)
            edges.append((names.index(a), names.index(b)))
    radii = [RADII[n] if isinstance(RADII[n], tuple) else (RADII[n], RADII[n]) for n in names]
    obj = shapes.skin_body("Body", [P[n] for n in names], edges, radii)
    mats = [m.material("Fur", "#c08a4a", 0.9, m.speckle(23, 0.3)), m.material("DarkFur", "#5a3a20", 0.9),
            m.material("Eyes", "#151515", 0.2)]
    m.assign(obj, *mats)
    rig.bind_automatic(obj, arm)
    head = Vector(P["head"])
    parts = []
    for sx in (1, -1):
        parts.append((shapes.lump("Ear", 0.045, head + Vector((sx * 0.07, 0.03, 0.03)), (0.45, 0.9, 1.4), 1), 1))
        parts.append((shapes.lump("Eye", 0.015, head + Vector((sx * 0.038, -0.075, 0.03)), (1, 1, 1), 1), 2))
    parts.append((shapes.lump("Nose", 0.02, Vector(P["snout"]) + Vector((0, -0.035, 0.01)), (1.2, 1, 0.8), 1), 2))
    for part, slot in parts:
        m.assign(part, *mats)
        shapes.paint(part, slot)
        rig.bind_rigid(part, "Head")
    return finish_body(obj, [p for p, _ in parts], mats)


def trot():
    a = {"FrontLeg.L": (-25, 0, 0), "BackLeg.R": (-20, 0, 0), "FrontLeg.R": (20, 0, 0), "BackLeg.L": (22, 0, 0),
         "FrontPaw.R": (-30, 0, 0), "BackPaw.L": (25, 0, 0), "Tail": (0, 0, 18), "Head": (-4, 0, 0)}
    b = {"FrontPaw.L": (-20, 0, 0), "FrontPaw.R": (-20, 0, 0), "Tail": (0, 0, 0), "Head": (2, 0, 0)}
    keys = anim.loop(0.6, [a, b, _swap(a), b])
    root = [(t, (0, 0, 0.012 if i % 2 else 0)) for i, (t, _) in enumerate(keys)]
    return 0.6, keys, root


def _swap(pose):
    out = {}
    for bone, (x, y, z) in pose.items():
        twin = bone[:-2] + (".R" if bone.endswith(".L") else ".L") if bone[-2:] in (".L", ".R") else bone
        out[twin] = (x, -y, -z)
    return out


def idle():
    a = {"Tail": (-10, 0, 25), "Head": (0, 0, 8), "Chest": (0, 0, 0)}
    b = {"Tail": (-10, 0, -25), "Head": (-5, 0, -6), "Chest": (-2, 0, 0)}
    return 2.0, anim.loop(2.0, [a, b, a, b]), None


def carried():
    hang = {"FrontLeg.L": (-30, 0, 0), "FrontLeg.R": (-30, 0, 0), "FrontPaw.L": (-20, 0, 0),
            "FrontPaw.R": (-20, 0, 0), "BackLeg.L": (-50, 0, 0), "BackLeg.R": (-50, 0, 0), "Tail": (-45, 0, 0)}
    a = dict(hang, Head=(-10, 0, 15))
    b = dict(hang, Head=(-4, 0, -15), Tail=(-45, 0, 15))
    belly = (0, 0, -0.19)
    return 2.0, anim.loop(2.0, [a, b]), [(0, belly), (2.0, belly)]


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    if not scene.wanted(args, "Dog"):
        return
    scene.reset()
    arm = rig.armature("Dog", BONES)
    body(arm)
    for name, make in (("Idle", idle), ("Walk", trot), ("Carried", carried)):
        length, keys, root = make()
        anim.action(arm, name, length, keys, root)
    export.glb(args.out, "Dog", animations=True)


if __name__ == "__main__":
    main()
