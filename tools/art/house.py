"""The house's furniture and fittings, as small static models shared by every room that has one:
the kitchen (KitchenIsland: its units, the oven and the sink; Fridge), the DiningTable with its
chairs, the lounge (Sofa, Television, Rug), the bedrooms (KidBed, MotherBed, Wardrobe), the wash
room (Basin with its mirror, ToothCup, Bath, Towel), the house's shell (HouseTrim: every window
and the skirting; Gables, PorchCanopy, StairRail) and the pantry's DoorFrame and Door, which swings
on its hinge ("Closed", "Opening", "Open", "Closing"). What is made for the one house is one model
where it can be: the software renderer pays for each draw. The floors and the roof's slopes are
the scene's plain boxes (tools/content/house_furniture.py): a model reads its texture for every
pixel it covers, which over a whole floor costs more than the rest of the frame.

Each stands on its origin, the middle of its footprint, its front facing +Z (Blender's -Y).

    blender -b --factory-startup -P tools/art/house.py -- --out content/models"""
import math
import os
import sys

import bpy
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import anim, export, materials as m, rig, scene, shapes  # noqa: E402


# ---- patterns baked into the textures (u, v on a 0..1 grid -> 0 dark .. 1 light) ----

def wood_grain(planks, seed):
    """Planks across v, each a shade of its own, with a wavy grain along u."""
    def grain(u, v):
        rng = np.random.default_rng(seed)
        shades = 0.75 + 0.25 * rng.random(planks)
        row = np.minimum((v * planks).astype(int), planks - 1)
        wave = 0.08 * np.sin(u * 40 + np.sin(v * 90) * 2)
        seam = ((v * planks) % 1.0 < 0.06).astype(np.float64) * 0.35
        return shades[row] + wave - seam
    return grain


def weave(count):
    """Cloth: a fine criss-cross of threads."""
    def threads(u, v):
        return 0.75 + 0.12 * np.sin(u * count * 2 * np.pi) * np.sin(v * count * 2 * np.pi) + \
            0.1 * ((np.floor(u * count) + np.floor(v * count)) % 2)
    return threads


def roof_tiles(u, v):
    """Overlapping roof tiles: rows across v, a shadow at each row's lower edge, staggered joints."""
    rows = 2
    row = np.floor(v * rows)
    inrow = (v * rows) % 1.0
    joint = ((u * 2 + 0.5 * (row % 2)) % 1.0 < 0.06)
    return np.where(inrow < 0.15, 0.35, np.where(joint, 0.55, 0.9 - 0.2 * inrow))


# ---- the shared materials ----

def oak():
    return m.material("Oak", "#b98a5a", 0.6, wood_grain(3, 3))


def painted(name="Painted", hex_colour="#f2efe8"):
    return m.material(name, hex_colour, 0.5)


def steel():
    return m.material("Steel", "#c8ccd0", 0.25)


def dark():
    return m.material("Dark", "#2a2c30", 0.5)


def porcelain():
    return m.material("Porcelain", "#f6f7f8", 0.15)


# ---- building blocks ----

def part(obj, slot):
    return obj, slot


def static(name, parts, mats):
    """One flat-shaded mesh from (object, material slot) parts."""
    for obj, slot in parts:
        m.assign(obj, *mats)
        shapes.paint(obj, slot)
    obj = shapes.join(name, [p for p, _ in parts])
    for poly in obj.data.polygons:
        poly.use_smooth = False
    return obj


def box(size, at, bevel=0.0, segments=1):
    return shapes.box("Part", size, at, bevel, segments)


# ---- the kitchen ----

COUNTER = (1.0, 1.2, 1.0)  # width, depth, height of a kitchen unit


def _cabinet_body(parts, front_doors=True):
    w, d, h = COUNTER
    parts.append(part(box((w, d - 0.05, h - 0.14), (0, 0.025, (h - 0.14) / 2 + 0.1)), 0))
    parts.append(part(box((w - 0.04, d - 0.1, 0.1), (0, 0.06, 0.05)), 2))  # the kick board, set back
    parts.append(part(box((w + 0.02, d + 0.02, 0.04), (0, 0, h - 0.02), 0.2), 1))  # the worktop
    if front_doors:
        for x in (-0.245, 0.245):
            parts.append(part(box((0.47, 0.03, h - 0.26), (x, -d / 2 + 0.01, (h - 0.26) / 2 + 0.12), 0.2), 0))
            parts.append(part(box((0.02, 0.03, 0.16), (x - 0.19 * (1 if x > 0 else -1), -d / 2 - 0.02, h - 0.3)), 3))


def _unit(kind):
    """One kitchen unit's parts, its front facing -Y: "counter", "oven" or "sink"."""
    w, d, h = COUNTER
    parts = []
    _cabinet_body(parts, front_doors=(kind != "oven"))
    if kind == "oven":
        parts.append(part(box((0.9, 0.04, 0.7), (0, -d / 2, 0.48), 0.1), 3))
        parts.append(part(box((0.66, 0.02, 0.4), (0, -d / 2 - 0.03, 0.46)), 2))  # the window
        parts.append(part(shapes.cylinder("Part", 0.015, 0.7, (0, -d / 2 - 0.07, 0.8), axis="X", sides=6), 2))
        parts.append(part(box((0.86, 0.8, 0.015), (0, 0, h + 0.0075)), 2))  # the hob
        for x, y in ((-0.22, -0.2), (0.22, -0.2), (-0.22, 0.2), (0.22, 0.2)):
            parts.append(part(shapes.cylinder("Part", 0.11, 0.012, (x, y, h + 0.02), sides=10), 3))
        for x in (-0.3, -0.1, 0.1, 0.3):
            parts.append(part(shapes.cylinder("Part", 0.025, 0.03, (x, -d / 2 - 0.02, 0.9), axis="Y", sides=6), 3))
    elif kind == "sink":
        parts.append(part(box((0.7, 0.6, 0.02), (0, 0, h + 0.005)), 3))
        parts.append(part(box((0.6, 0.5, 0.02), (0, 0, h + 0.012)), 2))  # the basin's dark hollow
        parts.append(part(shapes.cylinder("Part", 0.02, 0.3, (0, 0.34, h + 0.15), sides=8), 3))
        parts.append(part(shapes.cylinder("Part", 0.015, 0.2, (0, 0.25, h + 0.3), axis="Y", sides=8), 3))
    return parts


def _placed(parts, at, turn):
    """parts moved to at and turned by turn degrees about the vertical."""
    for obj, _ in parts:
        obj.rotation_euler = (0, 0, math.radians(turn))
        obj.location = at
        scene.select_only(obj)
        bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    return parts


# The island's two rows of units, along X: the cooks' row in front (the oven second from the
# right as one faces it), the sink's row behind it, back to back.
ISLAND_FRONT = [(1.5, "counter"), (0.5, "oven"), (-0.5, "counter"), (-1.5, "counter")]
ISLAND_BACK = [(1.5, "counter"), (0.5, "counter"), (-0.5, "sink"), (-1.5, "counter")]


def kitchen_island():
    """Eight units, 4 m by 2.4 m, the worktop 1 m high."""
    d = COUNTER[1]
    parts = []
    for x, kind in ISLAND_FRONT:
        parts += _placed(_unit(kind), (x, -d / 2, 0), 0)
    for x, kind in ISLAND_BACK:
        parts += _placed(_unit(kind), (x, d / 2, 0), 180)
    return static("KitchenIsland", parts, [painted("CabinetFront", "#e7dcc8"), oak(), dark(), steel()])


def fridge():
    parts = [part(box((0.8, 0.7, 1.9), (0, 0, 0.95), 0.08, 2), 0),
             part(box((0.02, 0.04, 0.5), (0.32, -0.36, 1.45)), 1),
             part(box((0.02, 0.04, 0.35), (0.32, -0.36, 0.75)), 1),
             part(box((0.78, 0.02, 0.01), (0, -0.351, 1.15)), 2)]
    return static("Fridge", parts, [m.material("FridgeWhite", "#eef1f3", 0.3), steel(), dark()])


# ---- dining ----

# Where the chairs stand about the table's middle (Blender x, y) and which way they face: three on
# the far side (-Y, the children's), two on the near side.
CHAIRS = [(-0.8, -1.5, 180), (0, -1.5, 180), (0.8, -1.5, 180), (-1.1, 1.5, 0), (1.1, 1.5, 0)]


def dining_table():
    """2.4 by 1.4, its top 0.8 high, with its chairs: one model, drawn at once."""
    parts = [part(box((2.4, 1.4, 0.06), (0, 0, 0.77), 0.3), 0),
             part(box((2.2, 1.2, 0.1), (0, 0, 0.69)), 0)]
    for x in (-1.1, 1.1):
        for y in (-0.6, 0.6):
            parts.append(part(box((0.08, 0.08, 0.7), (x, y, 0.35)), 0))
    for x, y, turn in CHAIRS:
        parts += _placed(_chair(), (x, y, 0), turn)
    return static("DiningTable", parts, [oak(), m.material("Cushion", "#7b9e87", 0.9, weave(16))])


def _chair():
    """A chair's parts: its seat 0.45 high, the back behind (+Y in Blender), facing -Y."""
    parts = [part(box((0.46, 0.46, 0.05), (0, 0, 0.45), 0.3), 1)]
    for x in (-0.2, 0.2):
        for y in (-0.2, 0.2):
            parts.append(part(box((0.04, 0.04, 0.43), (x, y, 0.215)), 0))
        parts.append(part(box((0.04, 0.04, 0.5), (x, 0.21, 0.72)), 0))
    parts.append(part(box((0.44, 0.03, 0.22), (0, 0.21, 0.85), 0.3), 0))
    return parts


# ---- the lounge ----

def sofa():
    """Three seats, 3 m wide and 1 m deep, the seat 0.45 high."""
    fabric, wood = m.material("SofaFabric", "#4f8a7a", 0.95, weave(20)), m.material("SofaLegs", "#4a3526", 0.6)
    parts = [part(box((2.8, 0.9, 0.22), (0, 0.05, 0.25), 0.3, 2), 0),
             part(box((2.8, 0.25, 0.6), (0, 0.375, 0.65), 0.3, 2), 0)]
    for x in (-1.4, 1.4):
        parts.append(part(box((0.22, 1.0, 0.6), (x, 0, 0.42), 0.3, 2), 0))
    for x in (-0.9, 0, 0.9):
        parts.append(part(box((0.88, 0.75, 0.12), (x, -0.05, 0.42), 0.3, 2), 0))
    for x in (-1.4, 1.4):
        for y in (-0.4, 0.4):
            parts.append(part(box((0.08, 0.08, 0.14), (x, y, 0.07)), 1))
    return static("Sofa", parts, [fabric, wood])


def television():
    """A flat screen on a low cabinet, the screen 0.55 to 1.5 high."""
    parts = [part(box((1.8, 0.45, 0.5), (0, 0, 0.25), 0.1), 0),
             part(box((0.86, 0.02, 0.36), (-0.44, -0.23, 0.25)), 1),
             part(box((0.86, 0.02, 0.36), (0.44, -0.23, 0.25)), 1),
             part(box((0.3, 0.15, 0.05), (0, 0, 0.525)), 1),
             part(box((0.06, 0.04, 0.2), (0, 0.02, 0.6)), 1),
             part(box((1.7, 0.06, 0.95), (0, 0.02, 1.05), 0.2), 1),
             part(box((1.62, 0.02, 0.87), (0, -0.015, 1.05)), 2)]
    return static("Television", parts, [m.material("TvCabinet", "#5b4636", 0.6, wood_grain(4, 5)), dark(),
                                        m.material("Screen", "#1d2b3a", 0.1)])


def rug():
    """3.4 by 2.2: a woven middle inside a plain border."""
    parts = [part(box((3.0, 1.8, 0.012), (0, 0, 0.006)), 0)]
    for size, at in (((3.4, 0.2, 0.014), (0, 1.0)), ((3.4, 0.2, 0.014), (0, -1.0)),
                     ((0.2, 1.8, 0.014), (1.6, 0)), ((0.2, 1.8, 0.014), (-1.6, 0))):
        parts.append(part(box(size, (at[0], at[1], 0.007)), 1))
    return static("Rug", parts, [m.material("RugWool", "#c8704f", 0.95, weave(6)), m.material("RugBorder", "#6b2e2a", 0.95)])


# ---- the bedrooms ----

def bed(name, width, length, cover, cover_hex):
    """The mattress' top 0.6 high; the headboard at the back (+Y in Blender), the pillow below it."""
    parts = [part(box((width, length, 0.3), (0, 0, 0.2), 0.1), 0),
             part(box((width - 0.04, length - 0.1, 0.22), (0, -0.03, 0.47), 0.15, 2), 1),
             part(box((width - 0.02, length * 0.72, 0.04), (0, -length * 0.14, 0.6), 0.3), 2),
             part(box((width + 0.06, 0.08, 1.0), (0, length / 2 + 0.02, 0.5), 0.2), 0),
             part(box((width + 0.06, 0.06, 0.5), (0, -length / 2 - 0.01, 0.25), 0.2), 0)]
    pillows = 2 if width > 1.8 else 1
    for i in range(pillows):
        x = (i - (pillows - 1) / 2) * width / pillows
        parts.append(part(box((width / pillows - 0.15, 0.4, 0.12), (x, length / 2 - 0.3, 0.63), 0.4, 2), 1))
    return static(name, parts, [oak(), m.material("Linen", "#f4f2ec", 0.9), m.material(cover, cover_hex, 0.9, weave(24))])


def kid_bed():
    return bed("KidBed", 1.4, 2.4, "KidCover", "#e9b44c")


def mother_bed():
    return bed("MotherBed", 2.2, 3.0, "MotherCover", "#577590")


def wardrobe():
    """2 m wide, 0.8 deep, 2.4 high, two doors."""
    parts = [part(box((2.0, 0.8, 2.4), (0, 0, 1.2), 0.02), 0)]
    for x in (-0.5, 0.5):
        parts.append(part(box((0.96, 0.03, 2.2), (x, -0.405, 1.2), 0.1), 1))
        parts.append(part(box((0.03, 0.04, 0.3), (x - 0.4 * (1 if x > 0 else -1), -0.43, 1.2)), 2))
    return static("Wardrobe", parts, [m.material("WardrobeWood", "#8d6e63", 0.6, wood_grain(3, 7)),
                                      m.material("WardrobeDoor", "#a1887f", 0.6, wood_grain(3, 8)), steel()])


# ---- the wash room ----

def basin():
    """A basin on a cabinet, its rim 0.95 high, and the mirror on a board behind."""
    parts = [part(box((0.8, 0.45, 0.8), (0, 0.025, 0.4), 0.05), 0),
             part(box((0.84, 0.5, 0.15), (0, 0, 0.875), 0.3, 2), 0),
             part(box((0.6, 0.32, 0.02), (0, -0.02, 0.955)), 2),
             part(box((0.9, 0.05, 1.2), (0, 0.27, 1.55)), 0),
             part(box((0.7, 0.02, 0.8), (0, 0.24, 1.6)), 1),
             part(shapes.cylinder("Part", 0.018, 0.18, (0, 0.2, 1.03), sides=8), 2),
             part(shapes.cylinder("Part", 0.012, 0.12, (0, 0.14, 1.1), axis="Y", sides=8), 2)]
    return static("Basin", parts, [porcelain(), m.material("Mirror", "#bcd7e6", 0.05), steel()])


def tooth_cup():
    parts = [part(shapes.cylinder("Part", 0.04, 0.1, (0, 0, 0.05), sides=10), 0),
             part(box((0.012, 0.012, 0.18), (0.01, 0, 0.14)), 1),
             part(box((0.012, 0.012, 0.17), (-0.012, 0.008, 0.135)), 2)]
    return static("ToothCup", parts, [m.material("Cup", "#e9c46a", 0.4), m.material("BrushBlue", "#00b4d8", 0.4),
                                      m.material("BrushPink", "#ff8fab", 0.4)])


def bath():
    """1.7 long (X), 0.8 wide, the rim 0.55 high."""
    parts = [part(box((1.7, 0.8, 0.55), (0, 0, 0.275), 0.1, 2), 0),
             part(box((1.5, 0.6, 0.02), (0, 0, 0.55)), 1),
             part(shapes.cylinder("Part", 0.02, 0.2, (0.8, 0, 0.65), sides=8), 2),
             part(shapes.cylinder("Part", 0.015, 0.14, (0.74, 0, 0.74), axis="X", sides=8), 2)]
    return static("Bath", parts, [porcelain(), m.material("BathWater", "#9ec9dc", 0.05), steel()])


def towel():
    """A towel rail on the wall (its back on the origin's +Y side) with two towels over it."""
    parts = [part(shapes.cylinder("Part", 0.015, 0.9, (0, -0.1, 1.2), axis="X", sides=8), 0)]
    for x in (-0.4, 0.4):
        parts.append(part(box((0.04, 0.12, 0.04), (x, -0.04, 1.2)), 0))
    parts.append(part(box((0.38, 0.04, 0.6), (-0.2, -0.1, 0.92), 0.3), 1))
    parts.append(part(box((0.38, 0.04, 0.5), (0.2, -0.1, 0.97), 0.3), 2))
    return static("Towel", parts, [steel(), m.material("TowelBlue", "#6fa8dc", 0.95, weave(30)),
                                   m.material("TowelWhite", "#f1f1ec", 0.95, weave(30))])


# ---- the shell ----

WINDOW = (1.4, 1.5)  # width, height: a window on its sill, through a 0.4 m wall


def _window_parts(at, across_x):
    """A window's parts, its sill's middle at `at` (Blender axes): frame and panes show on both
    faces of the wall; across_x: the wall runs along x."""
    w, h = WINDOW

    def piece(size, offset, slot):
        sx, sy, sz = size if across_x else (size[1], size[0], size[2])
        ox, oy, oz = offset if across_x else (offset[1], offset[0], offset[2])
        return part(box((sx, sy, sz), (at[0] + ox, at[1] + oy, at[2] + oz)), slot)
    parts = [piece((w - 0.1, 0.36, h - 0.1), (0, 0, h / 2), 1)]
    for x in (-(w / 2 - 0.02), w / 2 - 0.02):
        parts.append(piece((0.08, 0.5, h), (x, 0, h / 2), 0))
    for z in (0.04, h - 0.04):
        parts.append(piece((w + 0.04, 0.5, 0.08), (0, 0, z), 0))
    parts.append(piece((0.05, 0.44, h - 0.1), (0, 0, h / 2), 0))
    parts.append(piece((w - 0.1, 0.44, 0.05), (0, 0, h * 0.55), 0))
    parts.append(piece((w + 0.16, 0.62, 0.05), (0, 0, -0.01), 0))
    return parts


# The house in world metres: the outer walls' middles (x0, x1, z0, z1), the floors' tops, the
# front doorway in the east wall. HouseTrim's origin is the house's middle at y 0.
WALLS = (-110.0, -84.0, 245.0, 265.0)
HOUSE_MIDDLE = (-97.0, 255.0)
FLOORS = {"G": 1.0, "U": 6.2}
DOOR_Z = (253.5, 256.5)
# Windows by wall: where along it, on which floors (the sill a metre over the floor).
WINDOWS = {
    "North": [(-106.5, "GU"), (-101.0, "G"), (-97.0, "U"), (-92.5, "GU"), (-86.5, "GU")],
    "South": [(-107.0, "U"), (-104.0, "G"), (-100.5, "GU"), (-96.0, "GU"), (-89.0, "U")],
    "West": [(249.5, "G"), (253.5, "GU"), (258.5, "U")],
    "East": [(249.0, "GU"), (261.0, "GU"), (257.5, "U")],
}
SKIRTING = (0.12, 0.03)  # height, thickness


def _blender(x, y, z):
    """World metres to HouseTrim's Blender axes (world +Z is Blender's -Y)."""
    return (x - HOUSE_MIDDLE[0], -(z - HOUSE_MIDDLE[1]), y)


def house_trim():
    """Every window of the house's outer walls and the skirting at the foot of their inner faces,
    on both floors (the front doorway left open): one model, so the house draws them at once."""
    paint = painted("WindowFrame", "#f7f5f0")
    glass = m.material("WindowGlass", "#86aac4", 0.05)
    x0, x1, z0, z1 = WALLS
    parts = []
    for wall, spots in WINDOWS.items():
        for along, floors in spots:
            for floor in floors:
                y = FLOORS[floor] + 1.0
                if wall in ("North", "South"):
                    at = _blender(along, y, z1 if wall == "North" else z0)
                else:
                    at = _blender(x0 if wall == "West" else x1, y, along)
                parts += _window_parts(at, wall in ("North", "South"))
    h, t = SKIRTING
    i0, i1, k0, k1 = x0 + 0.2, x1 - 0.2, z0 + 0.2, z1 - 0.2
    for floor, top in FLOORS.items():
        y = top + h / 2
        runs = [((i0 + i1) / 2, k1 - t / 2, i1 - i0, t), ((i0 + i1) / 2, k0 + t / 2, i1 - i0, t),
                (i0 + t / 2, (k0 + k1) / 2, t, k1 - k0)]
        if floor == "G":
            runs += [(i1 - t / 2, (k0 + DOOR_Z[0]) / 2, t, DOOR_Z[0] - k0),
                     (i1 - t / 2, (DOOR_Z[1] + k1) / 2, t, k1 - DOOR_Z[1])]
        else:
            runs.append((i1 - t / 2, (k0 + k1) / 2, t, k1 - k0))
        for x, z, sx, sz in runs:
            parts.append(part(box((sx, sz, h), _blender(x, y, z)), 0))
    return static("HouseTrim", parts, [paint, glass])


ROOF_SPAN = (27.2, 21.2)  # x, along the ridge; z, across it
ROOF_RISE = 3.2


def gables():
    """The house's two gable ends, the triangles of wall under the roof's slopes (which are plain
    boxes in the scene), the ridge along X. Its origin is the middle of the walls' top."""
    half = ROOF_SPAN[1] / 2
    parts = [part(_gable_mesh(x, half - 0.2, ROOF_RISE - 0.1), 0)
             for x in (-ROOF_SPAN[0] / 2 + 0.7, ROOF_SPAN[0] / 2 - 0.7)]
    obj = static("Gables", parts, [painted("Gable", "#e9dcc9")])
    # The faces are made by hand here: turn them all outwards.
    scene.select_only(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.mesh.normals_make_consistent(inside=False)
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def _gable_mesh(x, half, rise):
    mesh = bpy.data.meshes.new("Gable")
    t = 0.2
    verts = [(x - t, -half, 0), (x - t, half, 0), (x - t, 0, rise), (x + t, -half, 0), (x + t, half, 0), (x + t, 0, rise)]
    faces = [(0, 2, 1), (3, 4, 5), (0, 1, 4, 3), (1, 2, 5, 4), (2, 0, 3, 5)]
    mesh.from_pydata(verts, [], faces)
    mesh.update()
    return scene.link(bpy.data.objects.new("Gable", mesh))


def porch_canopy():
    """A little roof over the front door, held by two brackets on the wall: the wall behind (+Y in
    Blender), 1.6 m out towards the front, 4.4 m wide, its top 4.2 above the origin (the drive)."""
    wood = m.material("PorchWood", "#f1ede6", 0.6)
    tile = m.material("RoofTile", "#a4493d", 0.8, roof_tiles)
    canopy = box((4.4, 1.7, 0.15), (0, 0, 0))
    canopy.rotation_euler = (math.radians(12), 0, 0)  # down and away from the wall
    canopy.location = (0, -0.8, 4.1)
    parts = [part(canopy, 1), part(box((4.4, 0.1, 0.2), (0, -1.62, 3.85)), 0)]
    for x in (-2.0, 2.0):
        parts.append(part(box((0.1, 0.1, 1.0), (x, -0.05, 3.6)), 0))
        strut = box((0.08, 1.5, 0.08), (0, 0, 0))
        strut.rotation_euler = (math.radians(-32), 0, 0)
        strut.location = (x, -0.7, 3.6)
        parts.append(part(strut, 0))
    for obj, _ in parts:
        scene.select_only(obj)
        bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    return static("PorchCanopy", parts, [wood, tile])


# ---- the pantry door: a leaf on a hinge bone ----

DOOR_SWING = 0.6   # the leaf's seconds to open or close
DOOR_OPEN = -100   # degrees it swings, out towards its front


def door():
    """1.0 wide, 2.1 high, 5 cm thick; the hinge on its left edge (-X), the leaf swinging out
    towards its front (+Z in the file) as it opens, so a door in an outside wall opens into the room."""
    arm = rig.armature("Door", [("Hinge", (-0.5, 0, 0), (-0.5, 0, 2.1), None, False)])
    wood = m.material("DoorWood", "#8d6e63", 0.6, wood_grain(4, 19))
    knob = steel()
    parts = [part(box((1.0, 0.05, 2.1), (0, 0, 1.05)), 0)]
    for z in (0.55, 1.5):
        parts.append(part(box((0.8, 0.07, 0.75), (0, 0, z)), 0))
    for y in (-0.05, 0.05):
        parts.append(part(shapes.cylinder("Part", 0.035, 0.04, (0.38, y, 1.0), axis="Y", sides=8), 1))
    leaf = static("Leaf", parts, [wood, knob])
    rig.bind_rigid(leaf, "Hinge")
    leaf.parent = arm
    leaf.modifiers.new("Armature", "ARMATURE").object = arm
    shut, wide = {"Hinge": (0, 0, 0)}, {"Hinge": (0, 0, DOOR_OPEN)}
    anim.action(arm, "Closed", 1.0, [(0, shut), (1.0, shut)], root_bone="Hinge")
    anim.action(arm, "Opening", DOOR_SWING, [(0, shut), (DOOR_SWING, wide)], root_bone="Hinge")
    anim.action(arm, "Open", 1.0, [(0, wide), (1.0, wide)], root_bone="Hinge")
    anim.action(arm, "Closing", DOOR_SWING, [(0, wide), (DOOR_SWING, shut)], root_bone="Hinge")
    bpy.context.view_layer.update()
    return arm


# The stairs: 13 steps of 0.4 m rise and 0.6 m run, climbing westwards (-X) from their foot.
STAIR_STEPS, STAIR_RISE, STAIR_RUN = 13, 0.4, 0.6
RAIL_HEIGHT = 1.0   # the handrail over each step's nose


def stair_rail():
    """The stairs' open side: a post on every step from the second up, the handrail over them
    and a newel at each end. Its origin is the foot of the stairs on the rail's line."""
    wood, white = m.material("RailWood", "#6d4c41", 0.5), painted("Baluster", "#f1ede6")
    parts = []
    for i in range(1, STAIR_STEPS):
        x = -STAIR_RUN * (i + 0.5)
        step_top = STAIR_RISE * (i + 1)
        parts.append(part(box((0.04, 0.04, RAIL_HEIGHT), (x, 0, step_top + RAIL_HEIGHT / 2)), 1))
    for i, height in ((1, 1.25), (STAIR_STEPS - 1, 1.25)):
        x = -STAIR_RUN * (i + 0.5)
        parts.append(part(box((0.12, 0.12, height), (x, 0, STAIR_RISE * (i + 1) + height / 2), 0.1), 0))
    x0, x1 = -STAIR_RUN * 1.5, -STAIR_RUN * (STAIR_STEPS - 0.5)
    z0, z1 = STAIR_RISE * 2 + RAIL_HEIGHT, STAIR_RISE * STAIR_STEPS + RAIL_HEIGHT
    length = math.hypot(x1 - x0, z1 - z0)
    rail = box((length, 0.08, 0.06), (0, 0, 0))
    rail.rotation_euler = (0, math.atan2(z1 - z0, x0 - x1), 0)
    rail.location = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    scene.select_only(rail)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    parts.append(part(rail, 0))
    return static("StairRail", parts, [wood, white])


def door_frame():
    """The frame round a 1.0 by 2.1 doorway on a wall's face (the wall behind, +Y in Blender) and
    the dark of the room beyond, seen while the door stands open."""
    trim, beyond = painted("DoorTrim", "#f1ede6"), m.material("Beyond", "#2b241e", 0.9)
    parts = [part(box((1.0, 0.01, 2.1), (0, 0.05, 1.05)), 1)]
    for x in (-0.55, 0.55):
        parts.append(part(box((0.1, 0.05, 2.2), (x, 0, 1.1)), 0))
    parts.append(part(box((1.2, 0.05, 0.1), (0, 0, 2.15)), 0))
    return static("DoorFrame", parts, [trim, beyond])


MODELS = {"KitchenIsland": kitchen_island, "Fridge": fridge, "DiningTable": dining_table, "Sofa": sofa,
          "Television": television, "Rug": rug, "KidBed": kid_bed, "MotherBed": mother_bed, "Wardrobe": wardrobe,
          "Basin": basin, "ToothCup": tooth_cup, "Bath": bath, "Towel": towel, "HouseTrim": house_trim,
          "Gables": gables, "PorchCanopy": porch_canopy, "StairRail": stair_rail, "DoorFrame": door_frame}
ANIMATED = {"Door": door}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)
    for name, make in ANIMATED.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name, animations=True)


if __name__ == "__main__":
    main()
