"""Letters as flat geometry, from Blender's built-in font: the town's signs."""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from . import scene


def letters(name, text, height, at=(0, 0, 0), facing="-Y", resolution=1):
    """A flat mesh of text, centred on at, its capitals about height tall, readable from the side
    it faces ("-Y": the model's front, "+X", "-X", "+Y")."""
    curve = bpy.data.curves.new(name, "FONT")
    curve.body = text
    curve.size = height / 0.72  # the font's capitals stand at about 0.72 of its size
    curve.align_x = "CENTER"
    curve.align_y = "CENTER"
    curve.resolution_u = resolution
    curve.fill_mode = "FRONT"
    obj = scene.link(bpy.data.objects.new(name, curve))
    scene.select_only(obj)
    bpy.ops.object.convert(target="MESH")
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    # The game's world is left-handed, which mirrors a model left to right: the letters are
    # mirrored here (and their faces turned back out) so they read the right way round there.
    obj.data.transform(Matrix.Scale(-1, 4, (1, 0, 0)))
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.reverse_faces(bm, faces=bm.faces)
    bm.to_mesh(obj.data)
    bm.free()
    # The font lies in the XY plane reading along +X: stand it up, then turn it to its side.
    turn = {"-Y": 0, "+X": 90, "+Y": 180, "-X": -90}[facing]
    obj.data.transform(Matrix.Rotation(math.radians(turn), 4, "Z") @ Matrix.Rotation(math.pi / 2, 4, "X"))
    obj.data.transform(Matrix.Translation(Vector(at)))
    for poly in obj.data.polygons:
        poly.use_smooth = False
    return obj
