"""Helpers the model scripts in tools/art/ share. They run inside Blender (bpy, mathutils)."""
