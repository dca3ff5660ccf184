"""HumanoidClips.glb: the shared humanoid skeleton (with the mother's measures) and every clip
the people of the game play, each its own animation: turns of every joint and the root's (Hips)
translation. The clips play on any avatar of the skeleton by joint name.

    blender -b --factory-startup -P tools/art/humanoid_clips.py -- --out content/models

Turns are Euler degrees in the skeleton's own axes (see lib/anim.py): for a limb, x < 0 swings
it forward (thighs, arms; the shin and forearm bend back and forward with x > 0 and x < 0), for
the spine and head x > 0 bends forward; on ".L" bones y > 0 brings the arm in, y < 0 raises it
out to the side. The root moves in metres: y < 0 is forward, z < 0 down."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import anim, export, humanoid, scene  # noqa: E402
from avatars import MOTHER  # noqa: E402

mirror = anim.mirror


def swap(pose):
    """The pose with left and right exchanged (the other foot forward)."""
    out = {}
    for bone, (x, y, z) in pose.items():
        if bone.endswith(".L"):
            out[bone[:-2] + ".R"] = (x, -y, -z)
        elif bone.endswith(".R"):
            out[bone[:-2] + ".L"] = (x, -y, -z)
        else:
            out[bone] = (x, -y, -z)
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


ARMS_DOWN = mirror({"Arm.L": (0, 6, 0), "ForeArm.L": (-8, 0, 0)})
STAND = merge(ARMS_DOWN)

# A walk: left foot forward (contact), then passing with the right leg swinging through.
CONTACT = {"Thigh.L": (-24, 0, 0), "Shin.L": (6, 0, 0), "Foot.L": (-6, 0, 0),
           "Thigh.R": (16, 0, 0), "Shin.R": (22, 0, 0), "Foot.R": (12, 0, 0), "Spine": (3, 0, 4), "Chest": (0, 0, -7)}
PASSING = {"Thigh.L": (2, 0, 0), "Shin.L": (6, 0, 0), "Thigh.R": (-22, 0, 0), "Shin.R": (55, 0, 0),
           "Foot.R": (-8, 0, 0), "Spine": (3, 0, 0)}
SWING = {"Arm.L": (20, 6, 0), "Arm.R": (-20, -6, 0), "ForeArm.L": (-10, 0, 0), "ForeArm.R": (-28, 0, 0)}
SWING_PASS = mirror({"Arm.L": (0, 6, 0), "ForeArm.L": (-15, 0, 0)})


def walk(arms=None, length=1.0, lean=0):
    """A two-step loop; arms: a pose held by the arms instead of their swing."""
    lean_pose = {"Spine": (3 + lean, 0, 0)} if lean else {}
    contact = merge(CONTACT, arms or SWING, lean_pose)
    passing = merge(PASSING, arms or SWING_PASS, lean_pose)
    poses = [contact, passing, merge(swap(contact), arms or {}, lean_pose),
             merge(swap(passing), arms or {}, lean_pose)]
    keys = anim.loop(length, poses)
    # Low on the two-footed contact, high passing over the straight support leg: feet on the floor.
    root = [(t, (0, 0, -0.05 if i % 2 == 0 else -0.004)) for i, (t, _) in enumerate(keys)]
    return length, keys, root


HOLD_FRONT = mirror({"Arm.L": (-38, 12, 0), "ForeArm.L": (-62, 0, 0), "Hand.L": (0, 10, 0)})
HOLD_DISH = mirror({"Arm.L": (-30, 17, 0), "ForeArm.L": (-70, 0, 0), "Hand.L": (10, 0, 0)})
PUSH_CART = mirror({"Arm.L": (-48, 10, 0), "ForeArm.L": (-38, 0, 0), "Hand.L": (20, 0, 0)})


def vacuum_walk():
    length, keys, root = walk()
    held = [{"Arm.R": (-28, -8, 0), "ForeArm.R": (-25, 0, 0)}, {"Arm.R": (-42, -8, 0), "ForeArm.R": (-15, 0, 0)}]
    keys = [(t, merge(p, held[i % 2] if i < len(keys) - 1 else held[0])) for i, (t, p) in enumerate(keys)]
    return length, keys, root


def idle():
    a = merge(STAND, {"Chest": (0, 0, 0)})
    b = merge(STAND, {"Chest": (-2, 0, 0), "Head": (-1, 0, 2), "Arm.L": (0, 4, 0), "Arm.R": (0, -4, 0)})
    return 2.0, anim.loop(2.0, [a, b]), [(0, (0, 0, 0)), (1.0, (0, 0, 0.004)), (2.0, (0, 0, 0))]


def standing():
    a = merge(STAND, {"Hips": (0, 2, 0), "Spine": (0, -2, 0)})
    b = merge(STAND, {"Hips": (0, 2, 0), "Spine": (0, -2, 0), "Head": (2, 0, -4), "Chest": (-1, 0, 0)})
    return 4.0, anim.loop(4.0, [a, b]), None


def brush():
    hand = {"Arm.R": (-35, -18, 0), "ForeArm.R": (-125, 0, 10), "Head": (6, 0, 0), "Arm.L": (0, 6, 0)}
    return 1.0, anim.loop(1.0, [merge(hand, {"Hand.R": (0, 0, 22)}), merge(hand, {"Hand.R": (0, 0, -22)}),
                                merge(hand, {"Hand.R": (0, 0, 22), "Head": (5, 0, 2)}),
                                merge(hand, {"Hand.R": (0, 0, -22)})]), None


def wake_up_call():
    """Leaning in and beckoning with both hands: time to get up."""
    a = merge(mirror({"Arm.L": (-55, 8, 0), "ForeArm.L": (-40, 0, 0)}), {"Spine": (12, 0, 0), "Head": (-6, 0, 0)})
    b = merge(mirror({"Arm.L": (-60, 8, 0), "ForeArm.L": (-95, 0, 0)}), {"Spine": (14, 0, 0), "Head": (-2, 0, 0)})
    return 2.0, anim.loop(2.0, [a, b, a, b]), None


LYING = merge(ARMS_DOWN, {"Hips": (-90, 0, 0), "Head": (12, 0, 0)})
LYING_ROOT = (0, 0, -0.75)


def sleeping():
    a = merge(LYING, {"Chest": (0, 0, 0)})
    b = merge(LYING, {"Chest": (-3, 0, 0), "Head": (12, 0, 6)})
    return 4.0, anim.loop(4.0, [a, b]), [(0, LYING_ROOT), (4.0, LYING_ROOT)]


def getting_up():
    """From lying on the back (as in Sleeping) to standing, in 3 seconds, a step forward."""
    keys = [(0.0, LYING),
            (0.9, merge(mirror({"Thigh.L": (-90, 0, 0), "Arm.L": (-25, 6, 0), "ForeArm.L": (-20, 0, 0)}),
                        {"Spine": (18, 0, 0), "Head": (8, 0, 0)})),
            (1.7, merge(mirror({"Thigh.L": (-125, 0, 0), "Shin.L": (120, 0, 0), "Arm.L": (-40, 6, 0),
                                "ForeArm.L": (-30, 0, 0)}), {"Spine": (35, 0, 0)})),
            (2.4, merge(mirror({"Thigh.L": (-75, 0, 0), "Shin.L": (95, 0, 0), "Foot.L": (-20, 0, 0),
                                "Arm.L": (-20, 6, 0)}), {"Hips": (25, 0, 0), "Spine": (20, 0, 0)})),
            (3.0, STAND)]
    root = [(0.0, LYING_ROOT), (0.9, LYING_ROOT), (1.7, (0, -0.12, -0.72)), (2.4, (0, -0.4, -0.32)),
            (3.0, (0, -0.45, 0))]
    return 3.0, keys, root


def sitting():
    seat = mirror({"Thigh.L": (-90, 4, 0), "Shin.L": (88, 0, 0), "Arm.L": (-32, 8, 0), "ForeArm.L": (-50, 0, 0)})
    a = merge(seat, {"Spine": (6, 0, 0), "Head": (12, 0, 0)})
    b = merge(seat, {"Spine": (8, 0, 0), "Head": (16, 0, 6), "Hand.R": (0, 0, 12)})
    c = merge(seat, {"Spine": (6, 0, 0), "Head": (10, 0, -4)})
    root = [(0, (0, 0, -0.38)), (4.0, (0, 0, -0.38))]
    return 4.0, anim.loop(4.0, [a, b, c]), root


def talking():
    a = merge(ARMS_DOWN, {"Arm.R": (-25, -10, 0), "ForeArm.R": (-60, 0, -10), "Head": (3, 0, 0)})
    b = merge(ARMS_DOWN, {"Arm.R": (-35, -16, 0), "ForeArm.R": (-80, 0, 15), "Hand.R": (0, -15, 0),
                          "Head": (-3, 0, 4), "Arm.L": (-15, 8, 0), "ForeArm.L": (-35, 0, 0)})
    c = merge(ARMS_DOWN, {"Arm.R": (-20, -8, 0), "ForeArm.R": (-55, 0, 0), "Head": (5, 0, -3)})
    return 2.0, anim.loop(2.0, [a, b, c, b]), None


def wash_dish():
    """At the sink (or the stove): both hands busy in front, going round."""
    base = merge(mirror({"Arm.L": (-32, 10, 0), "ForeArm.L": (-52, 0, 0)}), {"Spine": (8, 0, 0), "Head": (14, 0, 0)})
    poses = [merge(base, {"Arm.R": (-38, -14, 0), "Arm.L": (-28, 8, 0)}),
             merge(base, {"ForeArm.R": (-60, 0, -12), "ForeArm.L": (-45, 0, 10)}),
             merge(base, {"Arm.R": (-28, -8, 0), "Arm.L": (-38, 14, 0)}),
             merge(base, {"ForeArm.R": (-45, 0, 10), "ForeArm.L": (-60, 0, -12)})]
    return 2.0, anim.loop(2.0, poses), None


def place_food():
    """Bends to put the dish on the table and stands again: once, 2 seconds."""
    keys = [(0.0, merge(STAND, HOLD_DISH)),
            (0.8, merge(mirror({"Arm.L": (-62, 8, 0), "ForeArm.L": (-22, 0, 0), "Hand.L": (-10, 0, 0)}),
                        {"Hips": (12, 0, 0), "Spine": (18, 0, 0), "Head": (10, 0, 0)})),
            (1.2, merge(mirror({"Arm.L": (-58, 8, 0), "ForeArm.L": (-18, 0, 0)}),
                        {"Hips": (12, 0, 0), "Spine": (18, 0, 0), "Head": (10, 0, 0)})),
            (2.0, STAND)]
    return 2.0, keys, [(0, (0, 0, 0)), (0.8, (0, 0.03, -0.03)), (1.2, (0, 0.03, -0.03)), (2.0, (0, 0, 0))]


def jazz():
    up = mirror({"Arm.L": (-10, -125, 0), "ForeArm.L": (0, -15, 0), "Hand.L": (0, -20, 0)})
    a = merge(up, {"Hips": (0, 8, 0), "Spine": (0, -10, 0), "Thigh.R": (-10, 0, 0), "Shin.R": (25, 0, 0)})
    b = merge(mirror({"Arm.L": (-40, -60, 0), "ForeArm.L": (-30, 0, 0)}), {"Hips": (0, 0, 0)})
    c = swap(a)
    root = [(0, (0.08, 0, -0.03)), (0.5, (0, 0, 0)), (1.0, (-0.08, 0, -0.03)), (1.5, (0, 0, 0)), (2.0, (0.08, 0, -0.03))]
    return 2.0, anim.loop(2.0, [a, b, c, b]), root


def folk():
    """Hands on the hips, a knee up on every beat, left and right."""
    hips = mirror({"Arm.L": (0, -45, 0), "ForeArm.L": (0, 105, 0), "Hand.L": (0, 20, 0)})
    kick = merge(hips, {"Thigh.L": (-65, 0, 0), "Shin.L": (70, 0, 0), "Foot.L": (20, 0, 0), "Spine": (0, 4, 0)})
    down = merge(hips, {"Thigh.L": (-8, 0, 0), "Shin.L": (15, 0, 0), "Thigh.R": (-8, 0, 0), "Shin.R": (15, 0, 0)})
    root = [(0, (0, 0, 0.04)), (0.5, (0, 0, -0.03)), (1.0, (0, 0, 0.04)), (1.5, (0, 0, -0.03)), (2.0, (0, 0, 0.04))]
    return 2.0, anim.loop(2.0, [kick, down, swap(kick), down]), root


def hiphop():
    bounce = mirror({"Thigh.L": (-28, -6, 0), "Shin.L": (50, 0, 0), "Foot.L": (-22, 0, 0)})
    a = merge(bounce, {"Spine": (15, 0, 8), "Head": (15, 0, 0), "Arm.L": (-70, -10, 0), "ForeArm.L": (-90, 0, 0),
                       "Arm.R": (-15, -20, 0), "ForeArm.R": (-100, 0, 0)})
    b = merge(mirror({"Thigh.L": (-6, -6, 0), "Shin.L": (10, 0, 0)}),
              {"Spine": (4, 0, 0), "Head": (-6, 0, 0), "Arm.L": (-20, -20, 0), "ForeArm.L": (-100, 0, 0),
               "Arm.R": (-70, 10, 0), "ForeArm.R": (-90, 0, 0)})
    root = [(0, (0, 0, -0.07)), (0.5, (0, 0, 0)), (1.0, (0, 0, -0.07)), (1.5, (0, 0, 0)), (2.0, (0, 0, -0.07))]
    return 2.0, anim.loop(2.0, [a, b, swap(a), swap(b)]), root


def irish():
    """Arms straight down and still, quick kicks and hops."""
    arms = mirror({"Arm.L": (0, 10, 0), "ForeArm.L": (0, 0, 0)})
    kick = merge(arms, {"Thigh.L": (-50, 0, 0), "Shin.L": (5, 0, 0), "Foot.L": (35, 0, 0), "Foot.R": (25, 0, 0)})
    tuck = merge(arms, {"Thigh.R": (10, 0, 0), "Shin.R": (95, 0, 0), "Foot.R": (35, 0, 0), "Foot.L": (25, 0, 0)})
    root = [(0, (0, 0, 0.06)), (0.25, (0, 0, 0)), (0.5, (0, 0, 0.06)), (0.75, (0, 0, 0)), (1.0, (0, 0, 0.06)),
            (1.25, (0, 0, 0)), (1.5, (0, 0, 0.06)), (1.75, (0, 0, 0)), (2.0, (0, 0, 0.06))]
    return 2.0, anim.loop(2.0, [kick, arms, swap(kick), arms, tuck, arms, swap(tuck), arms]), root


# Clip name -> (length in s, keys, root keys).
CLIPS = {
    "HumanoidIdle": idle,
    "Walk": walk,
    "Carry": lambda: walk(HOLD_FRONT),
    "Bursh": brush,
    "WakeUpInstruction": wake_up_call,
    "Getting Up": getting_up,
    "PickDish": lambda: walk(HOLD_DISH),
    "WashDish": wash_dish,
    "PlaceFoodServe": place_food,
    "Vacume": vacuum_walk,
    "ShopingCart": lambda: walk(PUSH_CART, lean=6),
    "jazz": jazz,
    "Flok": folk,
    "Hiphop": hiphop,
    "irish": irish,
    "Sleeping": sleeping,
    "Sitting": sitting,
    "Talking": talking,
    "Standing": standing,
}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    if not scene.wanted(args, "HumanoidClips"):
        return
    scene.reset()
    arm = humanoid.skeleton("HumanoidClips", MOTHER)
    for name, make in CLIPS.items():
        length, keys, root = make()
        anim.action(arm, name, length, keys, root)
    export.glb(args.out, "HumanoidClips", animations=True)


if __name__ == "__main__":
    main()
