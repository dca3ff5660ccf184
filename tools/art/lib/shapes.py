"""Meshes: a body grown around a skeleton of points, bevelled boxes, rounded lumps; all with
their modifiers applied, so what is exported is what the script made."""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from . import scene


def _apply_modifiers(obj):
    scene.select_only(obj)
    for mod in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=mod.name)


def skin_body(name, points, edges, radii, subdivisions=1):
    """A smooth tube body around the points joined by edges, each point with its two radii (a
    number for both). The Skin modifier makes the hull, one Subdivision smooths it. The hull's
    cross-sections turn with the part's root, so two bodies over the same points need not agree
    where they meet (see humanoid.tuck_under)."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([Vector(p) for p in points], edges, [])
    obj = scene.link(bpy.data.objects.new(name, mesh))
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.use_smooth_shade = True
    skin.branch_smoothing = 0.3
    roots = _first_of_each_part(len(points), edges)
    for i, vert in enumerate(mesh.skin_vertices[0].data):
        r = radii[i]
        vert.radius = (r, r) if isinstance(r, (int, float)) else tuple(r)
        vert.use_root = i in roots
    sub = obj.modifiers.new("Subdivision", "SUBSURF")
    sub.levels = subdivisions
    sub.render_levels = subdivisions
    _apply_modifiers(obj)
    return obj


def _first_of_each_part(count, edges):
    """The lowest point of each connected part: the Skin modifier grows each part from a root."""
    part = list(range(count))

    def find(i):
        while part[i] != i:
            part[i] = part[part[i]]
            i = part[i]
        return i
    for a, b in edges:
        ra, rb = find(a), find(b)
        part[max(ra, rb)] = min(ra, rb)
    return {find(i) for i in range(count)}


def box(name, size, at=(0, 0, 0), bevel=0.15, segments=1):
    """A box of size (x, y, z) centred on at, its edges bevelled by a share of the smallest side."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    bmesh.ops.translate(bm, vec=Vector(at), verts=bm.verts)
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=list(bm.verts) + list(bm.edges), offset=bevel * min(size),
                        segments=segments, affect="EDGES", profile=0.5)
    bm.to_mesh(mesh)
    bm.free()
    return scene.link(bpy.data.objects.new(name, mesh))


def lump(name, radius, at=(0, 0, 0), scale=(1, 1, 1), detail=1):
    """A rounded lump (an icosphere squashed by scale): eyes, noses, hair, paws."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=detail, radius=radius)
    bmesh.ops.scale(bm, vec=Vector(scale), verts=bm.verts)
    bmesh.ops.translate(bm, vec=Vector(at), verts=bm.verts)
    bm.to_mesh(mesh)
    bm.free()
    for poly in mesh.polygons:
        poly.use_smooth = True
    return scene.link(bpy.data.objects.new(name, mesh))


def cylinder(name, radius, depth, at=(0, 0, 0), axis="Z", sides=10):
    """A capped cylinder along axis, centred on at: handles, wheels, tubes."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=sides, radius1=radius, radius2=radius, depth=depth)
    turn = {"Z": Matrix.Identity(3), "X": Matrix.Rotation(math.pi / 2, 3, "Y"), "Y": Matrix.Rotation(math.pi / 2, 3, "X")}
    bmesh.ops.rotate(bm, matrix=turn[axis], verts=bm.verts)
    bmesh.ops.translate(bm, vec=Vector(at), verts=bm.verts)
    bm.to_mesh(mesh)
    bm.free()
    return scene.link(bpy.data.objects.new(name, mesh))


def paint(obj, material_index):
    """Every face of obj takes the material slot material_index (after its materials are set:
    setting them resets the slots)."""
    for poly in obj.data.polygons:
        poly.material_index = material_index
    return obj


def join(name, parts):
    """One mesh object from parts (the first one's), their materials and faces' slots kept."""
    scene.select_only(*parts)
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def unwrap(obj):
    """UVs for a textured mesh: each face projected from the box side it faces."""
    scene.select_only(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.cube_project(cube_size=0.5, correct_aspect=True)
    bpy.ops.object.mode_set(mode="OBJECT")


def prism(name, profile, width, at=(0, 0, 0)):
    """A side profile [(y, z), ...] (counter-clockwise seen from +X) pushed out along x, width
    wide and centred on at: roofs, car bodies."""
    mesh = bpy.data.meshes.new(name)
    n = len(profile)
    verts = [(at[0] + sx * width / 2, at[1] + y, at[2] + z) for sx in (-1, 1) for y, z in profile]
    faces = [tuple(reversed(range(n))), tuple(range(n, 2 * n))]
    faces += [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
    mesh.from_pydata(verts, [], faces)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    obj = scene.link(bpy.data.objects.new(name, mesh))
    return obj


def cone(name, radius1, radius2, depth, at=(0, 0, 0), sides=10):
    """A capped, tapering cylinder upright on at's middle: towers, caps."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=sides, radius1=radius1, radius2=radius2, depth=depth)
    bmesh.ops.translate(bm, vec=Vector(at), verts=bm.verts)
    bm.to_mesh(mesh)
    bm.free()
    return scene.link(bpy.data.objects.new(name, mesh))


def polygon(name, points):
    """One flat face through points, in order (counter-clockwise seen from the side it faces)."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([Vector(p) for p in points], [], [tuple(range(len(points)))])
    return scene.link(bpy.data.objects.new(name, mesh))
