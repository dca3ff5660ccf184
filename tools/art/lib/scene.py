"""An empty, fixed scene for each model and the command line of a model script."""
import argparse
import random
import sys

import bpy

FPS = 30


def arguments(description):
    """The script's own options, after Blender's "--"."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", required=True, metavar="DIR", help="the folder the .glb files go to")
    parser.add_argument("--only", metavar="NAME", action="append", help="write only this model (may repeat)")
    return parser.parse_args(argv)


def wanted(args, name):
    return not args.only or name in args.only


def reset():
    """Removes everything, so one script can write several models in a row."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    random.seed(17)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.render.fps_base = 1.0
    scene.frame_start = 0
    scene.frame_end = 0
    scene.frame_set(0)
    return scene


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def select_only(*objects):
    bpy.ops.object.select_all(action="DESELECT")
    for obj in objects:
        obj.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
