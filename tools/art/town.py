"""The town's buildings and street furniture, as static models: the destinations (School,
GroceryStore, CarDealer, PetShop with the pharmacy beside it, Hospital), each with its name on a
sign; a generic House and a HouseRow (three); a TreeRow (three trees), a StreetLight, a ParkSign; the roads' middle
lines and a Crossing; the GroceryShelf, the DealerDesk and the PetCages inside.

Each stands on the origin, its front (door and sign) facing +Z, the middle of its footprint on
the origin. The walls of the shops the mother walks into leave their doorway open and the inside
hollow; the others are solid.

    blender -b --factory-startup -P tools/art/town.py -- --out content/models"""
import os
import sys

import bmesh
import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, materials as m, scene, shapes, text  # noqa: E402

WALL = 0.3  # outer walls' thickness


def block(name, x0, x1, y0, y1, z0, z1):
    """A plain box from its bounds; Blender's -Y is the model's front."""
    return shapes.box(name, (x1 - x0, y1 - y0, z1 - z0), ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), 0)


class Parts:
    """The pieces of one model, each with its material slot, joined into one mesh at the end."""

    def __init__(self, *mats):
        self.mats, self.parts = list(mats), []

    def add(self, part, slot):
        self.parts.append((part, slot))
        return part

    def box(self, slot, x0, x1, y0, y1, z0, z1):
        return self.add(block("Part", x0, x1, y0, y1, z0, z1), slot)

    def finish(self, name, palette=False, keep=None):
        """One mesh; with palette, one material too (for what stands in the town many times), or
        two with a patterned one kept (keep: its slot)."""
        if palette:
            return self._finish_palette(name, keep)
        for part, slot in self.parts:
            m.assign(part, *self.mats)
            shapes.paint(part, slot)
        obj = shapes.join(name, [p for p, _ in self.parts])
        obj.data.name = name
        for poly in obj.data.polygons:
            poly.use_smooth = False
        return obj

    def _finish_palette(self, name, keep=None):
        obj = self.finish(name)
        to_palette(obj, name, keep)
        return obj


def to_palette(obj, name, keep=None):
    """obj's material slots become swatches of one palette material; the slot `keep` (a patterned
    one) stays a material of its own, its faces projected onto its pattern."""
    mats = [slot.material for slot in obj.material_slots]
    slots = [poly.material_index for poly in obj.data.polygons]
    mat = m.palette(name + "Palette", mats)
    m.assign(obj, *([mat] + ([mats[keep]] if keep is not None else [])))
    for poly, slot in zip(obj.data.polygons, slots):
        poly.material_index = 1 if slot == keep else 0
    m.palette_uvs(obj, len(mats), slots)
    if keep is not None:
        for poly, slot in zip(obj.data.polygons, slots):
            poly.select = slot == keep
        scene.select_only(obj)
        bpy.ops.object.mode_set(mode="EDIT")
        bpy.ops.uv.cube_project(cube_size=0.5, correct_aspect=True)
        bpy.ops.object.mode_set(mode="OBJECT")


def windows_row(p, slot, width, y, z0, z1, count, skip=(), depth=0.06, side="front", length=None):
    """A row of window panes on a wall: side "front"/"back" along x at y; "left"/"right" along y."""
    span = length if length is not None else width
    step = span / count
    for i in range(count):
        if i in skip:
            continue
        c = -span / 2 + step * (i + 0.5)
        w = step * 0.55
        if side in ("front", "back"):
            out = -depth if side == "front" else depth
            p.box(slot, c - w / 2, c + w / 2, y + min(0, out), y + max(0, out), z0, z1)
        else:
            out = -depth if side == "left" else depth
            p.box(slot, y + min(0, out), y + max(0, out), c - w / 2, c + w / 2, z0, z1)


def sign(p, board_slot, letter_slot, label, at, size, facing="-Y"):
    """A board with the name on it, standing out from the wall it hangs on."""
    (x, y, z), (w, h) = at, size
    if facing == "-Y":
        p.box(board_slot, x - w / 2, x + w / 2, y - 0.15, y, z - h / 2, z + h / 2)
        p.add(text.letters("Sign", label, h * 0.55, (x, y - 0.17, z), "-Y"), letter_slot)
    else:  # a free-standing sign on posts reads from both sides
        p.box(board_slot, x - w / 2, x + w / 2, y - 0.08, y + 0.08, z - h / 2, z + h / 2)
        p.add(text.letters("Sign", label, h * 0.55, (x, y - 0.1, z), "-Y"), letter_slot)
        p.add(text.letters("SignBack", label, h * 0.55, (x, y + 0.1, z), "+Y"), letter_slot)


def hollow_shell(p, wall, trim, width, depth, height, door_x, door_w, door_h=3.0, inner=True):
    """Four walls round an open inside, a doorway in the front one, a flat roof with a rim. With
    inner off the walls have no inside faces: seen from within, they let the view out."""
    hw, hd = width / 2, depth / 2
    walls = [p.box(wall, -hw, hw, hd - WALL, hd, 0, height),                      # back
             p.box(wall, -hw, -hw + WALL, -hd, hd, 0, height),                    # sides
             p.box(wall, hw - WALL, hw, -hd, hd, 0, height),
             p.box(wall, -hw, door_x - door_w / 2, -hd, -hd + WALL, 0, height),   # front, either side of the door
             p.box(wall, door_x + door_w / 2, hw, -hd, -hd + WALL, 0, height),
             p.box(wall, door_x - door_w / 2, door_x + door_w / 2, -hd, -hd + WALL, door_h, height)]
    if not inner:
        for part in walls:
            drop_faces_facing(part, (0, 0, 0))
    p.box(trim, -hw - 0.2, hw + 0.2, -hd - 0.2, hd + 0.2, height, height + 0.3)  # roof
    p.box(trim, door_x - door_w / 2 - 0.2, door_x + door_w / 2 + 0.2, -hd - 1.2, -hd, door_h, door_h + 0.2)  # canopy


def drop_faces_facing(obj, centre):
    """Removes obj's upright faces that look towards centre (a point on the floor)."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    inward = []
    for face in bm.faces:
        c = face.calc_center_median()
        to_centre = (centre[0] - c.x, centre[1] - c.y)
        if abs(face.normal.z) < 0.5 and face.normal.x * to_centre[0] + face.normal.y * to_centre[1] > 0:
            inward.append(face)
    bmesh.ops.delete(bm, geom=inward, context="FACES")
    bm.to_mesh(obj.data)
    bm.free()


def floor(p, slot, width, depth):
    p.box(slot, -width / 2 + WALL, width / 2 - WALL, -depth / 2 + WALL, depth / 2 - WALL, 0.0, 0.012)


def school():
    brick = m.material("SchoolBrick", "#d9825b", 0.9, m.stripes(16, 0.85))
    glass, trim = m.material("Glass", "#5a7d9a", 0.2), m.material("SchoolTrim", "#f1e3c8", 0.7)
    board, letter = m.material("SignBoard", "#264653", 0.6), m.material("Letters", "#ffffff", 0.5)
    p = Parts(brick, glass, trim, board, letter)
    w, d, h = 20.0, 12.0, 8.0
    p.box(0, -w / 2, w / 2, -d / 2, d / 2, 0, h)
    p.box(2, -w / 2 - 0.3, w / 2 + 0.3, -d / 2 - 0.3, d / 2 + 0.3, h, h + 0.4)
    p.box(2, -w / 2 - 0.1, w / 2 + 0.1, -d / 2 - 0.1, d / 2 + 0.1, 3.9, 4.1)  # the band between the floors
    for z0, z1 in ((1.2, 3.2), (5.0, 7.0)):
        windows_row(p, 1, w, -d / 2, z0, z1, 7, skip=(3,) if z0 < 2 else ())
        windows_row(p, 1, w, d / 2, z0, z1, 7, side="back")
        windows_row(p, 1, d, -w / 2, z0, z1, 3, side="left", length=d)
        windows_row(p, 1, d, w / 2, z0, z1, 3, side="right", length=d)
    # The double door in the middle of the front, under a porch roof on two posts.
    p.box(2, -1.4, 1.4, -d / 2 - 0.08, -d / 2, 0, 3.0)
    p.box(1, -1.2, 1.2, -d / 2 - 0.12, -d / 2 - 0.08, 0, 2.7)
    p.box(2, -2.5, 2.5, -d / 2 - 2.5, -d / 2, 3.3, 3.6)
    for x in (-2.3, 2.3):
        p.box(2, x - 0.15, x + 0.15, -d / 2 - 2.4, -d / 2 - 2.1, 0, 3.3)
    sign(p, 3, 4, "SCHOOL", (0, -d / 2 - 0.1, 4.9), (7.0, 1.4))
    # A clock over the sign and a flagpole at the corner.
    p.add(shapes.cylinder("Clock", 0.6, 0.1, (0, -d / 2 - 0.05, 7.0), axis="Y", sides=12), 2)
    p.add(shapes.cylinder("Flagpole", 0.08, 11, (w / 2 - 1, -d / 2 - 1.5, 5.5), sides=6), 2)
    p.box(3, w / 2 - 1, w / 2 + 0.8, -d / 2 - 1.52, -d / 2 - 1.48, 9.6, 10.8)
    return p.finish("School", palette=True, keep=0)


def grocery_store():
    wall = m.material("GroceryWall", "#2a9d8f", 0.8, m.stripes(4, 0.9))
    glass, trim = m.material("Glass", "#5a7d9a", 0.2), m.material("GroceryTrim", "#e9ecef", 0.6)
    board, letter = m.material("GrocerySign", "#e76f51", 0.6), m.material("Letters", "#ffffff", 0.5)
    tiles = m.material("GroceryFloor", "#dee2e6", 0.5, m.checks(8))
    p = Parts(wall, glass, trim, board, letter, tiles)
    w, d, h = 24.0, 14.0, 8.0
    door_x = -4.0  # the doorway's middle, from the footprint's
    # The store's walls are not solid (the car turns round at its front), so the follow camera can
    # end up inside: from there they let the view out.
    hollow_shell(p, 0, 2, w, d, h, door_x, 5.0, inner=False)
    floor(p, 5, w, d)
    # Shop windows along the front, either side of the door.
    for x0, x1 in ((-11.2, -7.3), (-0.7, 4.5), (5.5, 11.2)):
        p.box(1, x0, x1, -d / 2 - 0.06, -d / 2, 0.6, 3.4)
    sign(p, 3, 4, "GROCERY STORE", (2.0, -d / 2 - 0.05, 5.2), (12.0, 2.0))
    for part, _ in p.parts:  # the windows and the sign too: nothing on the walls hides the inside
        drop_faces_facing(part, (0, 0, 0))
    return p.finish("GroceryStore", palette=True, keep=0)


def car_dealer():
    wall = m.material("DealerWall", "#f1f3f5", 0.6)
    glass, trim = m.material("Glass", "#5a7d9a", 0.2), m.material("DealerTrim", "#e76f51", 0.5)
    board, letter = m.material("DealerSignBoard", "#1d3557", 0.6), m.material("Letters", "#ffffff", 0.5)
    p = Parts(wall, glass, trim, board, letter)
    w, d, h = 20.0, 16.0, 6.0
    p.box(0, -w / 2, w / 2, -d / 2, d / 2, 0, h)
    p.box(2, -w / 2 - 0.2, w / 2 + 0.2, -d / 2 - 0.2, d / 2 + 0.2, h, h + 0.5)
    # The showroom's glass front over the forecourt, in tall panes.
    for i in range(6):
        x = -w / 2 + 1.0 + i * 3.0
        p.box(1, x, x + 2.6, -d / 2 - 0.06, -d / 2, 0.3, 4.6)
    p.box(2, -w / 2, w / 2, -d / 2 - 0.1, -d / 2, 4.6, 4.9)
    windows_row(p, 1, d, -w / 2, 1.5, 4.0, 4, side="left", length=d)
    windows_row(p, 1, d, w / 2, 1.5, 4.0, 4, side="right", length=d)
    sign(p, 3, 4, "CAR DEALER", (0, -d / 2 - 0.1, 5.4), (10.0, 1.0))
    return p.finish("CarDealer", palette=True)


def pet_shop():
    """The pet shop and, in the same building's south half, the pharmacy: one front, two signs."""
    wall = m.material("PetShopWall", "#8ecae6", 0.8, m.stripes(6, 0.9))
    glass, trim = m.material("Glass", "#5a7d9a", 0.2), m.material("PetShopTrim", "#fefae0", 0.6)
    board, letter = m.material("PetSign", "#fb8500", 0.6), m.material("Letters", "#ffffff", 0.5)
    pharmacy = m.material("PharmacySign", "#2b9348", 0.6)
    tiles = m.material("PetShopFloor", "#e9edc9", 0.6, m.checks(6))
    p = Parts(wall, glass, trim, board, letter, pharmacy, tiles)
    w, d, h = 10.0, 12.0, 6.0
    hollow_shell(p, 0, 2, w, d, h, 0.0, 4.0)
    floor(p, 6, w, d)
    p.box(1, -4.6, -2.4, -d / 2 - 0.06, -d / 2, 0.8, 2.8)
    p.box(1, 2.4, 4.6, -d / 2 - 0.06, -d / 2, 0.8, 2.8)
    sign(p, 3, 4, "PET SHOP", (2.6, -d / 2 - 0.05, 4.4), (4.6, 1.2))
    sign(p, 5, 4, "PHARMACY", (-2.6, -d / 2 - 0.05, 4.4), (4.6, 1.2))
    # The pharmacy's green cross over its half.
    p.box(5, -2.9, -2.3, -d / 2 - 0.2, -d / 2, 5.1, 5.9)
    p.box(5, -3.0, -2.2, -d / 2 - 0.2, -d / 2, 5.4, 5.6)
    return p.finish("PetShop", palette=True, keep=0)


def hospital():
    wall = m.material("HospitalWall", "#f8f9fa", 0.7)
    glass, trim = m.material("Glass", "#5a7d9a", 0.2), m.material("HospitalTrim", "#a8dadc", 0.6)
    board, letter = m.material("HospitalSign", "#d62828", 0.6), m.material("Letters", "#ffffff", 0.5)
    tiles = m.material("HospitalFloor", "#e3f2fd", 0.5, m.checks(8))
    p = Parts(wall, glass, trim, board, letter, tiles)
    w, d, h = 16.0, 20.0, 12.0
    hollow_shell(p, 0, 2, w, d, h, 0.0, 4.0, door_h=3.2)
    floor(p, 5, w, d)
    # The doctor's room is the front half: a partition behind it, with a doorway.
    p.box(0, -w / 2 + WALL, -1.0, -0.15, 0.15, 0, 3.4)
    p.box(0, 1.0, w / 2 - WALL, -0.15, 0.15, 0, 3.4)
    p.box(2, -w / 2, w / 2, -d / 2 - 0.1, -d / 2, 3.9, 4.2)
    for z0, z1 in ((1.0, 3.0), (5.0, 7.0), (8.8, 10.8)):
        windows_row(p, 1, w, -d / 2, z0, z1, 5, skip=(2,) if z0 < 2 else ())
        windows_row(p, 1, d, -w / 2, z0, z1, 5, side="left", length=d)
        windows_row(p, 1, d, w / 2, z0, z1, 5, side="right", length=d)
    sign(p, 3, 4, "HOSPITAL", (0, -d / 2 - 0.05, 11.4), (9.0, 1.1))
    # A red cross beside the door.
    p.box(3, 3.2, 4.2, -d / 2 - 0.12, -d / 2, 1.2, 3.4)
    p.box(3, 2.6, 4.8, -d / 2 - 0.12, -d / 2, 1.8, 2.8)
    return p.finish("Hospital", palette=True, keep=5)


def house_parts(p, x=0.0, wall=0, roof=1, glass=2, door=3):
    """One house, its front's middle at (x, -4): walls, a ridged roof, a chimney, door and windows."""
    w, d, h = 9.0, 8.0, 5.0
    p.box(wall, x - w / 2, x + w / 2, -d / 2, d / 2, 0, h)
    # The roof: a ridge along x over both gables.
    p.add(shapes.prism("Roof", [(-d / 2 - 0.4, h - 0.1), (d / 2 + 0.4, h - 0.1), (0, h + 2.6)], w + 0.6, (x, 0, 0)), roof)
    p.box(roof, x + 2.0, x + 2.8, 0.5, 1.3, h + 0.5, h + 2.8)  # chimney
    p.box(door, x - 0.6, x + 0.6, -d / 2 - 0.06, -d / 2, 0, 2.2)
    for wx in (x - 2.8, x + 2.8):
        p.box(glass, wx - 0.8, wx + 0.8, -d / 2 - 0.06, -d / 2, 1.0, 2.3)
        p.box(glass, wx - 0.8, wx + 0.8, -d / 2 - 0.06, -d / 2, 3.2, 4.4)
        p.box(glass, wx - 0.8, wx + 0.8, d / 2, d / 2 + 0.06, 1.6, 3.6)
    p.box(glass, x - 0.6, x + 0.6, -d / 2 - 0.06, -d / 2, 3.2, 4.4)


def house_materials():
    return [m.material("HouseRoof", "#a4493d", 0.8), m.material("Glass", "#5a7d9a", 0.2),
            m.material("HouseDoor", "#7f5539", 0.6)]


def house():
    """A family house; the game tints it, so its walls are white and everything is pale."""
    p = Parts(m.material("HouseWall", "#fbf7f0", 0.8), *house_materials())
    house_parts(p)
    return p.finish("House", palette=True)


def house_row():
    """Three houses side by side, 30 m apart along x, each its own colour (one draw for three)."""
    walls = [m.material(n, c, 0.8) for n, c in (("WallCream", "#f3e6c8"), ("WallBlue", "#cfe0ee"),
                                                   ("WallRose", "#f2d0d4"))]
    p = Parts(*(house_materials() + walls))
    for i, x in enumerate((-30.0, 0.0, 30.0)):
        house_parts(p, x, wall=3 + i, roof=0, glass=1, door=2)
    return p.finish("HouseRow", palette=True)


def tree_parts(p, at=(0, 0, 0), size=1.0):
    x, y, _ = at
    p.add(shapes.cylinder("Trunk", 0.18 * size, 2.4 * size, (x, y, 1.2 * size), sides=6), 0)
    p.add(shapes.lump("Crown", 1.6 * size, (x, y, 3.4 * size), (1, 1, 1.15)), 1)
    p.add(shapes.lump("Crown", 1.1 * size, (x + 0.5 * size, y - 0.3 * size, 4.6 * size), (1, 1, 1.0)), 1)


def tree_row():
    """Three trees of a row along a pavement, 8 m apart along x (one draw for three)."""
    bark, leaves = m.material("Bark", "#6f4e37", 0.9), m.material("Leaves", "#4f772d", 0.9)
    p = Parts(bark, leaves)
    for x, size in ((-8.0, 0.9), (0.0, 1.05), (8.0, 0.95)):
        tree_parts(p, (x, 0, 0), size)
    return p.finish("TreeRow", palette=True)


def pet_cages():
    """The pet shop's wall of cages: four on their stands along x, 2 m apart."""
    stand, bars, straw = m.material("CageStand", "#bc6c25", 0.7), m.material("CageBars", "#ced4da", 0.3), \
        m.material("Straw", "#e9c46a", 0.9)
    p = Parts(stand, bars, straw)
    for x in (-3.0, -1.0, 1.5, 3.5):
        p.box(0, x - 0.7, x + 0.7, -0.4, 0.4, 0, 0.8)
        p.box(1, x - 0.6, x + 0.6, -0.3, 0.3, 0.8, 1.6)
        p.box(2, x - 0.55, x + 0.55, -0.25, 0.25, 0.8, 0.9)
    return p.finish("PetCages", palette=True)


def road_lines(name, length):
    """The middle line of a road `length` metres long along z: 3 m dashes every 6 m."""
    paint = m.material("RoadPaint", "#f8f9fa", 0.6)
    p = Parts(paint)
    for i in range(int(length // 6)):
        y = -length / 2 + 6 * i + 1.5
        p.box(0, -0.1, 0.1, y - 1.5, y + 1.5, 0.0, 0.01)
    return p.finish(name)


def street_light():
    steel, lamp = m.material("Steel", "#6c757d", 0.4), m.material("Lamp", "#fff3b0", 0.2)
    p = Parts(steel, lamp)
    p.add(shapes.cylinder("Pole", 0.09, 6.0, (0, 0, 3.0), sides=6), 0)
    p.box(0, -0.06, 0.06, -1.4, 0, 5.9, 6.05)  # the arm reaches out over the road, in front
    p.box(1, -0.2, 0.2, -1.6, -1.0, 5.75, 5.9)
    return p.finish("StreetLight", palette=True)


def park_sign():
    post, board, letter = m.material("Post", "#6f4e37", 0.9), m.material("ParkBoard", "#2d6a4f", 0.7), \
        m.material("Letters", "#ffffff", 0.5)
    p = Parts(post, board, letter)
    for x in (-1.7, 1.7):
        p.box(0, x - 0.1, x + 0.1, -0.1, 0.1, 0, 2.6)
    sign(p, 1, 2, "PARK", (0, 0, 2.0), (4.0, 1.1), facing="both")
    return p.finish("ParkSign", palette=True)


def crossing():
    """A zebra crossing over a 10 m road running along z: its stripes lie along the road, side by side across it."""
    paint = m.material("RoadPaint", "#f8f9fa", 0.6)
    p = Parts(paint)
    for i in range(8):
        x = -4.4 + i * 1.25
        p.box(0, x - 0.3, x + 0.3, -1.5, 1.5, 0.0, 0.01)
    return p.finish("Crossing")


def grocery_shelf():
    """A shelf unit against a wall, 4 m long, goods on three boards."""
    frame = m.material("ShelfFrame", "#adb5bd", 0.5)
    goods = [m.material("GoodsRed", "#e63946", 0.7), m.material("GoodsYellow", "#ffb703", 0.7),
             m.material("GoodsGreen", "#52b788", 0.7)]
    p = Parts(frame, *goods)
    p.box(0, -2.0, 2.0, 0.25, 0.35, 0, 2.0)
    for x in (-2.0, 2.0):
        p.box(0, x - 0.05, x + 0.05, -0.35, 0.35, 0, 2.0)
    for level, z in enumerate((0.1, 0.75, 1.4)):
        p.box(0, -2.0, 2.0, -0.35, 0.35, z, z + 0.05)
        for i in range(6):
            x = -1.65 + i * 0.66
            p.box(1 + (i + level) % 3, x - 0.25, x + 0.25, -0.25, 0.2, z + 0.05, z + 0.45)
    return p.finish("GroceryShelf", palette=True)


def dealer_desk():
    wood, top, screen = m.material("DeskWood", "#6d4c41", 0.6), m.material("DeskTop", "#f1f3f5", 0.4), \
        m.material("Screen", "#212529", 0.3)
    p = Parts(wood, top, screen)
    p.box(0, -0.8, 0.8, -0.35, 0.35, 0, 0.72)
    p.box(1, -0.9, 0.9, -0.45, 0.45, 0.72, 0.77)
    p.box(2, -0.3, 0.3, 0.05, 0.1, 0.8, 1.15)
    p.box(0, -0.05, 0.05, 0.05, 0.15, 0.77, 0.85)
    return p.finish("DealerDesk", palette=True)


MODELS = {"School": school, "GroceryStore": grocery_store, "CarDealer": car_dealer, "PetShop": pet_shop,
          "Hospital": hospital, "House": house, "HouseRow": house_row, "StreetLight": street_light, "ParkSign": park_sign,
          "TreeRow": tree_row, "Crossing": crossing, "GroceryShelf": grocery_shelf, "DealerDesk": dealer_desk,
          "PetCages": pet_cages,
          # The main road's middle line from the dealer's road to the house, and from the house on;
          # the east road's from the house to the pet shop.
          "MainRoadLinesSouth": lambda: road_lines("MainRoadLinesSouth", 174),
          "MainRoadLinesNorth": lambda: road_lines("MainRoadLinesNorth", 180),
          "EastRoadLines": lambda: road_lines("EastRoadLines", 294)}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
