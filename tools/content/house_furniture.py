"""The house's furnishing: the furniture models in their rooms, the boards and tiles of the floors,
the windows and skirting (HouseTrim, laid out for these walls in tools/art/house.py), the roof and
the porch's canopy. Everything here is for the eye (no
colliders): the walls, slabs, stairs and porch steps the walkers stand on are gameplay_scene's.

Where a piece stands in for one of the old named blocks (KitchenCounter, DiningTable, ...) it
keeps that name; FOOTPRINTS keeps the floor space each of them holds for the autoplay's
routes, which do not change with their look."""
import math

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
    """A model standing at pos (its floor point), turned yaw degrees from facing +Z. The ground
    floor's pieces cast no shadow: the upper floor shades them all, and each caster is drawn twice."""
    renderer = comp("ModelRenderer", model=model)
    if not shadows:
        renderer["castShadows"] = False
    return obj(name, pos=pos, rot=[0, yaw, 0] if yaw else None, components=[renderer], children=children)


EAST, SOUTH = 90, 180  # yaws that face a piece's front that way


def kitchen():
    g = GROUND
    # An island of units two deep: the cooks' side faces the room (east), the sink's side the wall.
    return [piece("KitchenCounter", "KitchenIsland", [-107.4, g, 258.8], EAST, shadows=False),
            piece("Fridge", "Fridge", [-109.4, g, 264.3], EAST, shadows=False)]


def dining():
    # Its chairs are part of the model: three on the far side (the middle one for lunch, either
    # side of it for homework), two on the near side, clear of where the mother serves.
    return [piece("DiningTable", "DiningTable", [-101.5, GROUND, 256.5], shadows=False)]


def lounge():
    g = GROUND
    return [piece("Rug", "Rug", [-96, g, 263.1], shadows=False),
            piece("Sofa", "Sofa", [-96, g, 262], shadows=False),
            piece("Tv", "Television", [-96, g, 264.45], SOUTH, shadows=False)]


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


# Floors are the scene's plain boxes, not models: a model reads its texture for every pixel it
# covers, and each box here is one more instance to draw. Boards: the slab's colour with every other
# row a shade darker; tiles: a light layer with grout lines over it. (light, dark) colours.
GROUND_BOARDS = ("#c29467", "#b08357")
UPPER_BOARDS = ("#c8a67a", "#b8966b")
KITCHEN_TILES = ("#e8dcc8", "#a89a84")
WASH_TILES = ("#d6e8ee", "#9fb9c4")
BOARD = 0.25    # a board's width
TILE = 0.5      # a tile's side
GROUT = 0.02    # the lines between tiles
LAYER = 0.004   # each layer's thickness over the one under it


def unlit_box(name, pos, scale, colour, rot=None):
    """A plain box that casts no shadow."""
    return obj(name, pos=pos, rot=rot, scale=scale,
               components=[comp("MeshRenderer", shape="box", color=colour, castShadows=False)])


def _layer(name, x0, x1, z0, z1, y, colour):
    return unlit_box(name, [(x0 + x1) / 2, y + LAYER / 2, (z0 + z1) / 2], [x1 - x0, LAYER, z1 - z0], colour)


def _board_rows(prefix, bands, y, colour):
    """The darker rows (every other one, along x) over bands of (z0, z1, x0, x1)."""
    out = []
    for z0, z1, x0, x1 in bands:
        z = z0 + BOARD
        while z < z1 - 1e-6:
            out.append(_layer(f"{prefix}{len(out)}", x0, x1, z, min(z + BOARD, z1), y, colour))
            z += 2 * BOARD
    return out


def _tiles(prefix, x0, x1, z0, z1, y, colours):
    """A light layer over the area and the grout lines of a grid of tiles on it."""
    out = [_layer(f"{prefix}Light", x0, x1, z0, z1, y, colours[0])]
    x = x0 + TILE
    while x < x1 - 1e-6:
        out.append(_layer(f"{prefix}Grout{len(out)}", x - GROUT / 2, x + GROUT / 2, z0, z1, y + LAYER, colours[1]))
        x += TILE
    z = z0 + TILE
    while z < z1 - 1e-6:
        out.append(_layer(f"{prefix}Grout{len(out)}", x0, x1, z - GROUT / 2, z + GROUT / 2, y + LAYER, colours[1]))
        z += TILE
    return out


KITCHEN = (-109.8, -104.5, 255.5, 264.8)   # the kitchen's tiled floor
WASH_ROOM = (-109.8, -102.0, 245.2, 253.0)  # the wash room's


def floors():
    x0, x1, z0, z1 = WALLS[0] + INNER, WALLS[1] - INNER, WALLS[2] + INNER, WALLS[3] - INNER
    k, w = KITCHEN, WASH_ROOM
    ground = _board_rows("GroundBoard", [(z0, k[2], x0, x1), (k[2], z1, k[1], x1)], GROUND, GROUND_BOARDS[1])
    # The upper floor round the wash room and the opening over the stairs (x -93.8 to the east
    # wall, z to 248.4).
    upper = _board_rows("UpperBoard", [(z0, 248.4, w[1], -93.8), (248.4, w[3], w[1], x1), (w[3], z1, x0, x1)],
                        UPPER, UPPER_BOARDS[1])
    return [obj("GroundFloor", children=ground + _tiles("KitchenTile", *k, GROUND, KITCHEN_TILES)),
            obj("UpperFloor", children=upper + _tiles("WashTile", *w, UPPER, WASH_TILES))]


ROOF = (27.2, 21.2, 3.2, 0.2)  # along the ridge (x), across it (z), the rise, the thickness
ROOF_COLOUR = "#a4493d"
CEILING_COLOUR = "#efe8dc"


def roof():
    """Two slopes over the walls' top (y 9), the ridge along x, and the gables' model under them.
    The roof casts no shadow: the rooms under it are lit as if by their windows."""
    along, across, rise, thick = ROOF
    half = across / 2
    pitch = math.degrees(math.atan2(rise, half))
    slope = math.hypot(half, rise) + 0.2
    mid = HOUSE_MIDDLE
    slopes = []
    for side, sign in (("North", 1), ("South", -1)):
        centre = [mid[0], 9.0 + rise / 2, mid[1] + sign * half / 2]
        slopes.append(unlit_box(f"RoofSlope{side}", centre, [along, thick, slope], ROOF_COLOUR, rot=[sign * pitch, 0, 0]))
        # The ceiling under it, seen from the upper floor: a thin board along its underside.
        up = (math.cos(math.radians(pitch)), sign * math.sin(math.radians(pitch)))
        under = [centre[0], centre[1] - (thick / 2 + 0.01) * up[0], centre[2] - (thick / 2 + 0.01) * up[1]]
        slopes.append(unlit_box(f"RoofCeiling{side}", under, [along - 0.8, 0.02, slope - 0.4], CEILING_COLOUR,
                                rot=[sign * pitch, 0, 0]))
    return obj("Roof", children=slopes + [piece("Gables", "Gables", [mid[0], 9.0, mid[1]], shadows=False)])


def shell():
    mid = HOUSE_MIDDLE
    # The windows and skirting, one model laid out for this house.
    trim = piece("HouseTrim", "HouseTrim", [mid[0], 0, mid[1]], shadows=False)
    rail = piece("StairRail", "StairRail", [STAIR_FOOT[0], GROUND, STAIR_FOOT[1]], shadows=False)
    return [trim, rail, roof(),
            piece("PorchCanopy", "PorchCanopy", [WALLS[1] + INNER, 0, sum(DOOR_Z) / 2], EAST)]


def furnishings():
    """Children of the house: every room's furniture and the fittings."""
    return [obj("Furnishing", children=kitchen() + dining() + lounge() + upstairs()),
            obj("Floors", children=floors()),
            obj("Shell", children=shell())]


def pantry_leaf():
    """The pantry door's frame and leaf: hinged on its north edge, it swings into the kitchen."""
    return [piece("Frame", "DoorFrame", [0, 0, 0], EAST), piece("Leaf", "Door", [0, 0, 0], EAST)]
