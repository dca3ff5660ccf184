"""Armatures: bones from a table, meshes bound to them."""
import bpy
from mathutils import Vector

from . import scene


def armature(name, bones):
    """An armature from (bone, head, tail, parent or None, connected) rows, in that order."""
    data = bpy.data.armatures.new(name)
    arm = scene.link(bpy.data.objects.new(name, data))
    scene.select_only(arm)
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bone, head, tail, parent, connected in bones:
        eb = data.edit_bones.new(bone)
        eb.head, eb.tail, eb.roll = Vector(head), Vector(tail), 0.0
        if parent:
            eb.parent = made[parent]
            eb.use_connect = connected
        made[bone] = eb
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return arm


def bind_automatic(mesh, arm):
    """Weights by bone heat, the armature as parent and deformer."""
    scene.select_only(arm, mesh)
    mesh.select_set(True)
    arm.select_set(True)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.parent_set(type="ARMATURE_AUTO")
    missing = [v.index for v in mesh.data.vertices if not v.groups]
    if missing:
        raise RuntimeError("%s: %d vertices got no bone weight (first %d)" % (mesh.name, len(missing), missing[0]))


def bind_rigid(mesh, bone):
    """Every vertex follows one bone: eyes, hair, shoes. (Bound with the mesh it is joined to.)"""
    group = mesh.vertex_groups.new(name=bone)
    group.add([v.index for v in mesh.data.vertices], 1.0, "REPLACE")
    return mesh


def _deform_with(mesh, arm):
    mesh.parent = arm
    mod = mesh.modifiers.new("Armature", "ARMATURE")
    mod.object = arm


def bind_like(mesh, arm, source):
    """Weights copied from the nearest faces of source (already bound), so clothes move with the
    skin under them and do not show it through."""
    mod = mesh.modifiers.new("Weights", "DATA_TRANSFER")
    mod.object = source
    mod.use_vert_data = True
    mod.data_types_verts = {"VGROUP_WEIGHTS"}
    mod.vert_mapping = "POLYINTERP_NEAREST"
    mod.layers_vgroup_select_src = "ALL"
    mod.layers_vgroup_select_dst = "NAME"
    scene.select_only(mesh)
    bpy.ops.object.datalayout_transfer(modifier=mod.name)
    bpy.ops.object.modifier_apply(modifier=mod.name)
    _deform_with(mesh, arm)
