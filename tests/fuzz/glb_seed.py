#!/usr/bin/env python3
"""Writes a small skinned .glb (two joints, a textured triangle, a linear and a step clip) as a
starting point for the model reader's fuzz target: python3 glb_seed.py OUT.glb"""
import json
import struct
import sys

blob = bytearray()
views, accessors = [], []


def add(fmt, values, component, kind, count):
    while len(blob) % 4:
        blob.append(0)
    data = struct.pack("<" + fmt * len(values), *values)
    views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data)})
    blob.extend(data)
    accessors.append({"bufferView": len(views) - 1, "componentType": component, "type": kind, "count": count})
    return len(accessors) - 1


FLOAT, UBYTE, USHORT = 5126, 5121, 5123
pos = add("f", [0, 0, 0, 1, 0, 0, 0, 1, 0], FLOAT, "VEC3", 3)
uv = add("f", [0, 0, 1, 0, 0, 1], FLOAT, "VEC2", 3)
joints = add("B", [0, 1, 0, 0] * 3, UBYTE, "VEC4", 3)
weights = add("f", [0.5, 0.5, 0, 0] * 3, FLOAT, "VEC4", 3)
index = add("H", [0, 1, 2], USHORT, "SCALAR", 3)
ibm = add("f", [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1] * 2, FLOAT, "MAT4", 2)
times = add("f", [0, 1], FLOAT, "SCALAR", 2)
turns = add("f", [0, 0, 0, 1, 0, 0, 0.7071, 0.7071], FLOAT, "VEC4", 2)
moves = add("f", [0, 1, 0, 0, 1, 1], FLOAT, "VEC3", 2)
png = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944"
                    "4154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082")
while len(blob) % 4:
    blob.append(0)
views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(png)})
blob.extend(png)

gltf = {
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Armature", "children": [1, 3]},
              {"name": "Hips", "translation": [0, 1, 0], "children": [2]},
              {"name": "Spine", "translation": [0, 0.5, 0]},
              {"name": "Body", "mesh": 0, "skin": 0}],
    "meshes": [{"name": "BodyMesh", "primitives": [{"attributes": {
        "POSITION": pos, "TEXCOORD_0": uv, "JOINTS_0": joints, "WEIGHTS_0": weights}, "indices": index, "material": 0}]}],
    "materials": [{"name": "Cloth", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "roughnessFactor": 0.5}}],
    "textures": [{"source": 0}],
    "images": [{"bufferView": len(views) - 1, "mimeType": "image/png"}],
    "skins": [{"name": "Rig", "joints": [1, 2], "inverseBindMatrices": ibm}],
    "animations": [{"name": "Walk", "samplers": [{"input": times, "output": turns}, {"input": times, "output": moves}],
                    "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                                 {"sampler": 1, "target": {"node": 1, "path": "translation"}}]},
                   {"name": "Wave", "samplers": [{"input": times, "output": turns, "interpolation": "STEP"}],
                    "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}],
    "accessors": accessors,
    "bufferViews": views,
    "buffers": [{"byteLength": len(blob)}],
}
text = json.dumps(gltf, separators=(",", ":")).encode()
text += b" " * (-len(text) % 4)
blob += b"\0" * (-len(blob) % 4)
body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(blob), b"BIN\0") + bytes(blob)
with open(sys.argv[1], "wb") as out:
    out.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)
