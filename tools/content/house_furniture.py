"""The house's furnishing: the furniture models in their rooms, the textured floors, the windows
and skirting (HouseTrim, laid out for these walls in tools/art/house.py), the roof and the porch's
canopy. Everything here is for the eye (no
colliders): the walls, slabs, stairs and porch steps the walkers stand on are gameplay_scene's.

Where a piece stands in for one of the old named blocks (KitchenCounter, DiningTable, ...) it
keeps that name; FOOTPRINTS keeps the floor space each of them holds for the autoplay's
routes, which do not change with their look."""
from scene_kit import comp, obj

GROUND = 1.0   # top of the ground-floor slab
UPPER = 6.2    # top of the upper floor
WALLS = (-110.0, -84.0, 245.0, 265.0)  # x0, x1, z0, z1 of the outer walls' middles
INNER = 0.2    # half a wall's thickness
DOOR_Z = (253.5, 256.5)  # the front doorway in the east wall
HOUSE_MIDDLE = [-97.0, 255.0]
STAIR_FOOT = (-86.0, 247.45)  # x of the stairs' foot, z of the rail along their open side

# The old blocks' boxes (middle, size): what the walking routes keep clear of.
FOOTPRINTS = {
    "KitchenCounter": ([-106.8, GROUND + 0.5, 258.7], [1.2, 1, 4]),
    "DiningTable": ([-101.5, GROUND + 0.4, 256.5], [2.4, 0.8, 1.4]),
    "Sink": ([-107.9, GROUND + 0.9, 259.6], [0.8, 0.3, 1.2]),
    "WashBasin": ([-104.2, UPPER + 0.9, 250.9], [0.8, 0.4, 1]),
    "MotherBed": ([-95, UPPER + 0.3, 260], [2.2, 0.6, 3]),
    "ChildBed": ([-88, UPPER + 0.3, 260.5], [1.4, 0.6, 2.4]),
    "GirlBed": ([-85.5, UPPER + 0.3, 260.5], [1.4, 0.6, 2.4]),
    "Sofa": ([-96, GROUND + 0.4, 262], [3, 0.8, 1]),
    "Tv": ([-96, GROUND + 1.2, 264.5], [2, 1.2, 0.2]),
}


def footprint(name):
    """The named piece's footprint as a box object's position and scale."""
    pos, size = FOOTPRINTS[name]
    return {"name": name, "position": pos, "scale": size}


def piece(name, model, pos, yaw=0, children=None, shadows=True):
    """A model standing at pos (its floor point), turned yaw degrees from facing +Z."""
    renderer = comp("ModelRenderer", model=model)
    if not shadows:
        renderer["castShadows"] = False
    return obj(name, pos=pos, rot=[0, yaw, 0] if yaw else None, components=[renderer], children=children)


EAST, WEST, SOUTH = 90, -90, 180  # yaws that face a piece's front that way


def kitchen():
    g = GROUND
    # An island of units two deep: the cooks' side faces the room (east), the sink's side the wall.
    return [piece("KitchenCounter", "KitchenIsland", [-107.4, g, 258.8], EAST),
            piece("Fridge", "Fridge", [-109.4, g, 264.3], EAST)]


def dining():
    g = GROUND
    # The children's seats on the far side (the middle one for lunch, either side of it for
    # homework), two on the near side, clear of where the mother serves.
    chairs = [piece(f"Chair{i + 1}", "Chair", [x - -101.5, 0, z - 256.5], yaw)
              for i, (x, z, yaw) in enumerate([(-102.3, 258.0, SOUTH), (-101.5, 258.0, SOUTH), (-100.7, 258.0, SOUTH),
                                               (-102.6, 255.0, 0), (-100.4, 255.0, 0)])]
    return [piece("DiningTable", "DiningTable", [-101.5, g, 256.5], children=chairs)]


def lounge():
    g = GROUND
    return [piece("Rug", "Rug", [-96, g, 263.1], shadows=False),
            piece("Sofa", "Sofa", [-96, g, 262]),
            piece("Tv", "Television", [-96, g, 264.45], SOUTH)]


def upstairs():
    u = UPPER
    return [
        # The wash room, in the south-west corner.
        piece("WashBasin", "Basin", [-104.3, u, 250.9], EAST,
              children=[piece("ToothCup", "ToothCup", [-0.36, 0.95, -0.15])]),
        piece("Bath", "Bath", [-108.7, u, 246.0]),
        piece("Towels", "Towel", [-109.78, u, 249.4], EAST),
        # The mother's room, and the children's in the north-east corner.
        piece("MotherBed", "MotherBed", [-95, u, 260], SOUTH),
        piece("MotherWardrobe", "Wardrobe", [-102, u, 264], SOUTH),
        piece("ChildBed", "KidBed", [-88, u, 260.5], SOUTH),
        piece("GirlBed", "KidBed", [-85.5, u, 260.5], SOUTH),
        piece("ChildrenWardrobe", "Wardrobe", [-90.6, u, 264.35], SOUTH),
    ]


def floors():
    mid = HOUSE_MIDDLE
    # The slabs themselves, top to ceiling; the upper one shades the ground floor.
    return [piece("FloorGround", "FloorGround", [mid[0], GROUND, mid[1]], shadows=False),
            piece("FloorKitchen", "FloorKitchen", [mid[0], GROUND, mid[1]], shadows=False),
            piece("FloorUpper", "FloorUpper", [mid[0], UPPER, mid[1]]),
            piece("FloorTiles", "FloorTiles", [mid[0], UPPER, mid[1]])]


def shell():
    mid = HOUSE_MIDDLE
    # The windows and skirting, one model laid out for this house.
    trim = piece("HouseTrim", "HouseTrim", [mid[0], 0, mid[1]], shadows=False)
    # The roof casts no shadow: the rooms under it are lit as if by their windows.
    rail = piece("StairRail", "StairRail", [STAIR_FOOT[0], GROUND, STAIR_FOOT[1]])
    return [trim, rail, piece("Roof", "Roof", [mid[0], 9.0, mid[1]], shadows=False),
            piece("PorchCanopy", "PorchCanopy", [WALLS[1] + INNER, 0, sum(DOOR_Z) / 2], EAST)]


def furnishings():
    """Children of the house: every room's furniture and the fittings."""
    return [obj("Furnishing", children=kitchen() + dining() + lounge() + upstairs()),
            obj("Floors", children=floors()),
            obj("Shell", children=shell())]


def pantry_leaf():
    """The pantry door's frame and leaf: hinged on its north edge, it swings into the kitchen."""
    return [piece("Frame", "DoorFrame", [0, 0, 0], EAST), piece("Leaf", "Door", [0, 0, 0], EAST)]
