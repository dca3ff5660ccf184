"""Renders models side by side into a PNG, to look at them: each stands in its rest pose, or in
a clip of HumanoidClips (humanoids) or of its own file (the dog) at a given time. A person wears
Outfit0 unless --outfit says otherwise.

    blender -b --factory-startup -P tools/art/preview.py -- --out /tmp/cast.png
    blender -b --factory-startup -P tools/art/preview.py -- --out /tmp/walk.png --clip Walk --time 0.25 PlayerBoy

The models are read from content/models/ (--models DIR for others)."""
import argparse
import os
import sys

import bpy
import numpy
from mathutils import Vector

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402

# Blender 3.4's glTF importer still names numpy.bool, which numpy 1.24 (Debian 12) dropped.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

# Things carried at hand height stand that high in the picture.
HELD_AT = {"Tray": 0.99, "Trolley": 0.87, "Vacuum": 0.72, "Cash": 1.0}


def arguments():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, metavar="PNG")
    parser.add_argument("--models", default=build.MODELS, metavar="DIR")
    parser.add_argument("--clip", help="the clip to pose them in")
    parser.add_argument("--time", type=float, default=0.0, help="seconds into the clip")
    parser.add_argument("--outfit", type=int, default=0)
    parser.add_argument("--width", type=int, default=1000, help="pixels")
    parser.add_argument("names", nargs="*", help="models (default: all but HumanoidClips)")
    return parser.parse_args(argv)


def load(path):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    return [o for o in bpy.data.objects if o not in before]


def clip_action(name, models):
    """The clip's action, imported from HumanoidClips.glb (its skeleton then hidden)."""
    for obj in load(os.path.join(models, "HumanoidClips.glb")):
        obj.hide_render = True
    return _action(name)


def _action(name, among=None):
    # The importer names an action after its clip, with the armature's name when it must.
    for act in among if among is not None else bpy.data.actions:
        if act.name == name or act.name.startswith(name + "_"):
            return act
    return None


def main():
    args = arguments()
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 30
    names = args.names or [n for names in build.SCRIPTS.values() for n in names if n != "HumanoidClips"]
    humanoid_clip = clip_action(args.clip, args.models) if args.clip else None
    x = 0.0
    for name in names:
        actions = set(bpy.data.actions)
        new = load(os.path.join(args.models, name + ".glb"))
        own = sorted((a for a in bpy.data.actions if a not in actions), key=lambda a: a.name)
        wear = "Outfit%d" % args.outfit
        for obj in new:
            if obj.name.startswith("Outfit") and obj.name.split(".")[0] != wear:
                obj.hide_render = True
        arms = [o for o in new if o.type == "ARMATURE"]
        for arm in arms:
            act = humanoid_clip if name in build.HUMANOIDS else (_action(args.clip, own) if args.clip else None)
            if arm.animation_data is None:
                arm.animation_data_create()
            arm.animation_data.action = act
        roots = [o for o in new if o.parent is None]
        size = [max((o.matrix_world @ Vector(c)).x for o in new if o.type == "MESH" for c in o.bound_box) -
                min((o.matrix_world @ Vector(c)).x for o in new if o.type == "MESH" for c in o.bound_box)]
        width = max(0.3, size[0])
        for root in roots:
            root.location += Vector((x + width / 2, 0, HELD_AT.get(name, 0.0)))
        x += width + 0.12
    scene.frame_set(round(args.time * scene.render.fps))
    camera = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
    scene.collection.objects.link(camera)
    camera.data.type = "ORTHO"
    tall = 2.0  # metres in view, floor to above the tallest head
    camera.data.ortho_scale = max(x, tall) * 1.02  # the scale spans the picture's longer side
    centre = Vector((x / 2, 0, 0.95))
    camera.location = centre + Vector((0, -10, 1.2))
    camera.rotation_euler = (centre - camera.location).to_track_quat("-Z", "Y").to_euler()
    scene.camera = camera
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "TEXTURE"
    scene.render.resolution_x = args.width
    scene.render.resolution_y = int(args.width * tall / x)
    scene.render.image_settings.color_mode = "RGB"
    scene.render.image_settings.compression = 100
    scene.render.filepath = os.path.abspath(args.out)
    bpy.ops.render.render(write_still=True)


main()
