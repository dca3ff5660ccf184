"""Keyframed actions on an armature.

A pose gives each bone a turn as Euler degrees (x, y, z) about the armature's own axes (x to
the character's left, y backwards, z up), turned about y first, then x, then z, relative to its
parent: the same numbers bend the
same way whatever the bone's roll. A bone a pose leaves out stays as at rest. mirror() writes
a ".L" bone's turn for its ".R" twin."""
import math

import bpy
from mathutils import Euler, Quaternion, Vector

from . import scene


def mirror(pose):
    """pose with every ".L" bone's turn also given, mirrored, to its ".R" bone (unless set)."""
    out = dict(pose)
    for bone, turn in pose.items():
        if bone.endswith(".L"):
            twin = bone[:-2] + ".R"
            if twin not in pose:
                out[twin] = (turn[0], -turn[1], -turn[2])
    return out


def _local(rest, turn):
    q = Euler([math.radians(a) for a in turn], "YXZ").to_quaternion()
    return rest.inverted() @ q @ rest


def action(arm, name, length, keys, root=None, root_bone="Hips"):
    """The action name, length seconds long, from keys: (time in s, pose) pairs in time order.
    root: (time, (x, y, z)) pairs moving root_bone in armature axes (metres)."""
    act = bpy.data.actions.new(name)
    act.use_fake_user = True
    if arm.animation_data is None:
        arm.animation_data_create()
    arm.animation_data.action = act
    bones = sorted(pb.name for pb in arm.pose.bones)
    previous = {}
    for time, pose in keys:
        frame = round(time * scene.FPS)
        for bone in bones:
            pb = arm.pose.bones[bone]
            rest = pb.bone.matrix_local.to_quaternion()
            q = _local(rest, pose.get(bone, (0, 0, 0)))
            if bone in previous and previous[bone].dot(q) < 0:
                q = Quaternion([-c for c in q])
            previous[bone] = q
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=bone)
    for time, offset in root or [(keys[0][0], (0, 0, 0)), (keys[-1][0], (0, 0, 0))]:
        pb = arm.pose.bones[root_bone]
        pb.location = pb.bone.matrix_local.to_3x3().inverted() @ Vector(offset)
        pb.keyframe_insert("location", frame=round(time * scene.FPS), group=root_bone)
    act.frame_range = (0, round(length * scene.FPS))
    act.use_frame_range = True
    arm.animation_data.action = None
    _rest(arm)
    return act


def _rest(arm):
    for pb in arm.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)


def loop(length, poses):
    """Keys for a loop: poses spread evenly over length, and the first again at the end."""
    step = length / len(poses)
    return [(i * step, p) for i, p in enumerate(poses)] + [(length, poses[0])]
