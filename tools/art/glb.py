"""Reads the structure of a glTF binary without Blender: its JSON chunk, and the few numbers of
the binary chunk a structure needs (animation lengths come from the accessors' min/max)."""
import json
import struct

GLB_MAGIC = 0x46546C67
JSON_CHUNK = 0x4E4F534A


class GlbError(Exception):
    pass


def read_json(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 20:
        raise GlbError("%s: too short for a glTF binary (%d bytes)" % (path, len(data)))
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != GLB_MAGIC or version != 2:
        raise GlbError("%s: not a glTF 2.0 binary" % path)
    if length != len(data):
        raise GlbError("%s: says it is %d bytes long but is %d" % (path, length, len(data)))
    chunk_length, chunk_type = struct.unpack_from("<II", data, 12)
    if chunk_type != JSON_CHUNK or 20 + chunk_length > len(data):
        raise GlbError("%s: the first chunk is not the JSON chunk" % path)
    try:
        return json.loads(data[20:20 + chunk_length].decode("utf-8"))
    except ValueError as e:
        raise GlbError("%s: the JSON chunk does not parse: %s" % (path, e))


def _triangles(doc, mesh):
    total = 0
    for prim in mesh.get("primitives", []):
        acc = doc["accessors"][prim["indices"]] if "indices" in prim else \
            doc["accessors"][prim["attributes"]["POSITION"]]
        total += acc["count"] // 3
    return total


def _parents(doc):
    parent = {}
    for i, node in enumerate(doc.get("nodes", [])):
        for child in node.get("children", []):
            parent[child] = i
    return parent


def structure(doc):
    """What a model is made of, as plain data two builds can be compared on."""
    nodes = doc.get("nodes", [])
    parent = _parents(doc)
    names = [n.get("name", "#%d" % i) for i, n in enumerate(nodes)]
    out = {"nodes": sorted("%s/%s" % (names[parent[i]] if i in parent else "", names[i]) for i in range(len(nodes)))}
    meshes = {}
    for i, node in enumerate(nodes):
        if "mesh" in node:
            mesh = doc["meshes"][node["mesh"]]
            mats = [doc["materials"][p["material"]].get("name", "") if "material" in p else ""
                    for p in mesh.get("primitives", [])]
            meshes[names[i]] = {"triangles": _triangles(doc, mesh), "materials": mats,
                                "skinned": "skin" in node}
    out["meshes"] = meshes
    out["skins"] = sorted([names[j] for j in skin["joints"]] for skin in doc.get("skins", []))
    clips = {}
    for anim in doc.get("animations", []):
        ends = [doc["accessors"][s["input"]] for s in anim.get("samplers", [])]
        start = min(a["min"][0] for a in ends) if ends else 0.0
        end = max(a["max"][0] for a in ends) if ends else 0.0
        clips[anim.get("name", "")] = round((end - start) * 1000)
    out["clips"] = clips
    out["images"] = len(doc.get("images", []))
    return out


def triangles(doc):
    return sum(_triangles(doc, m) for m in doc.get("meshes", []))
