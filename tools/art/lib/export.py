"""Writes the scene as one glTF binary, the same bytes for the same script."""
import os

import bpy

from . import shapes


def glb(out_dir, name, animations=False):
    """content/models/NAME.glb from everything in the scene: modifiers applied, +Y up, each
    action its own animation (named after it)."""
    os.makedirs(out_dir, exist_ok=True)
    for obj in sorted(bpy.context.scene.objects, key=lambda o: o.name):
        if obj.type == "MESH" and _textured(obj) and not obj.get("palette"):
            shapes.unwrap(obj)
    path = os.path.join(out_dir, name + ".glb")
    bpy.ops.export_scene.gltf(
        filepath=path,
        check_existing=False,
        export_format="GLB",
        export_copyright="",
        export_apply=True,
        export_yup=True,
        export_texcoords=True,
        export_normals=True,
        export_colors=False,
        export_materials="EXPORT",
        export_image_format="AUTO",
        export_cameras=False,
        export_lights=False,
        export_extras=False,
        export_skins=True,
        export_all_influences=False,
        export_def_bones=False,
        export_animations=animations,
        export_frame_range=True,
        export_force_sampling=True,
        export_nla_strips=True,
        export_anim_single_armature=True,
        export_optimize_animation_size=True,
        export_reset_pose_bones=True,
        export_current_frame=False,
        export_morph=False,
    )
    return path


def _textured(obj):
    return any(m and m.use_nodes and any(n.type == "TEX_IMAGE" for n in m.node_tree.nodes)
               for m in obj.data.materials)
