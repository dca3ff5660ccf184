"""Materials as the game draws them: a base colour, a roughness and an optional texture.

A texture is a pattern worked out here pixel by pixel (numpy) and packed into the file, so a
model needs no image files and two runs write the same pixels."""
import bpy
import numpy as np

def colour(hex_text):
    """"#rrggbb" as linear RGBA (the glTF base colour is linear)."""
    h = hex_text.lstrip("#")
    srgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    lin = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in srgb]
    return (lin[0], lin[1], lin[2], 1.0)


def material(name, base, roughness=0.7, pattern=None):
    """The material called name (made once per scene). pattern: None or a function (u, v) -> 0..1
    on a grid, which mixes base towards white (1) or a darker shade (0)."""
    if name in bpy.data.materials:
        return bpy.data.materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = colour(base)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.3
    if pattern is not None:
        tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = _pattern_image(name, base, pattern)
        tex.interpolation = "Linear"
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


def _pattern_image(name, base, pattern, size=64):
    v, u = np.mgrid[0:size, 0:size].astype(np.float64) / size
    amount = np.clip(pattern(u, v), 0.0, 1.0)
    light = np.array(colour(base)[:3])
    dark = light * 0.45
    rgb = dark[None, None, :] * (1 - amount[..., None]) + light[None, None, :] * amount[..., None]
    # Blender keeps float pixels linear; the PNG it writes is sRGB.
    pixels = np.concatenate([rgb, np.ones((size, size, 1))], axis=2).astype(np.float32)
    img = bpy.data.images.new(name + "Texture", size, size, alpha=False, float_buffer=False)
    img.colorspace_settings.name = "sRGB"
    srgb = np.where(pixels[..., :3] <= 0.0031308, pixels[..., :3] * 12.92,
                    1.055 * np.power(pixels[..., :3], 1 / 2.4) - 0.055)
    pixels[..., :3] = srgb
    img.pixels.foreach_set(pixels.ravel())
    img.pack()
    return img


def stripes(count, width=0.5):
    return lambda u, v: ((v * count) % 1.0 < width).astype(np.float64) * 0.6 + 0.4


def checks(count):
    return lambda u, v: (((np.floor(u * count) + np.floor(v * count)) % 2) * 0.5 + 0.5)


def speckle(seed, strength=0.25):
    """A fixed grain, for cloth and hair."""
    def grain(u, v):
        rng = np.random.default_rng(seed)
        return 1.0 - strength * rng.random(u.shape)
    return grain


def assign(obj, *mats):
    obj.data.materials.clear()
    for m in mats:
        obj.data.materials.append(m)


def palette(name, mats, roughness=0.7):
    """One material standing for several: a strip of swatches, one per material's base colour
    (patterns left out). A model drawn many times over keeps to one draw this way; its faces
    take their colour from their slot through palette_uvs."""
    if name in bpy.data.materials:
        return bpy.data.materials[name]
    swatch = 4
    count = len(mats)
    rgb = np.zeros((swatch, swatch * count, 3))
    for i, mat in enumerate(mats):
        rgb[:, i * swatch:(i + 1) * swatch, :] = mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value[:3]
    srgb = np.where(rgb <= 0.0031308, rgb * 12.92, 1.055 * np.power(rgb, 1 / 2.4) - 0.055)
    pixels = np.concatenate([srgb, np.ones((swatch, swatch * count, 1))], axis=2).astype(np.float32)
    img = bpy.data.images.new(name + "Texture", swatch * count, swatch, alpha=False, float_buffer=False)
    img.colorspace_settings.name = "sRGB"
    img.pixels.foreach_set(pixels.ravel())
    img.pack()
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.3
    tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
    tex.image = img
    tex.interpolation = "Closest"
    mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


def palette_uvs(obj, count, slots):
    """Every face of obj to the middle of its swatch; slots[i] is face i's swatch. The object is
    marked so the export keeps these UVs."""
    mesh = obj.data
    uv = mesh.uv_layers.new(name="UVMap") if not mesh.uv_layers else mesh.uv_layers[0]
    for poly, slot in zip(mesh.polygons, slots):
        for loop in poly.loop_indices:
            uv.data[loop].uv = ((slot + 0.5) / count, 0.5)
    obj["palette"] = True
