"""The town's look: the destinations' buildings as models (tools/art/town.py), the cars as models
(tools/art/cars.py), and what stands between them: the spur roads to the destinations,
pavements, lane markings and crossings, houses, trees, street lights, parked cars, the trolleys
by the grocery store, its shelves, the pet shop's cages, the dealer's desk and its cars on show.

The buildings nobody enters, the houses and the parked cars have colliders, and so have the
walls of the shops the mother walks into, so cars stop at them; the navigation graph (navigation.py) takes their footprints from SOLIDS. Nothing here
stands on a task's marker, a parking spot or a route the steps take."""
import math

from scene_kit import comp, obj

ROAD = "#495057"
PAVEMENT = "#b5b5ad"
MAIN_X = -75.0        # the main road's middle, north-south
EAST_Z = 253.0        # the east road's middle, west-east
ROAD_HALF = 5.0

# Destinations: model, the middle of the footprint (x, z), its size along x and z, its height,
# the yaw that turns the model's front (+Z) to the street, and whether the mother goes in.
BUILDINGS = {
    "SchoolBuilding": ("School", (-40.0, 147.0), (20.0, 12.0), 8.0, 0, False),
    "GroceryStore": ("GroceryStore", (-198.0, 400.0), (24.0, 14.0), 8.0, 180, True),
    "CarDealer": ("CarDealer", (-170.0, 30.0), (20.0, 16.0), 6.0, 0, False),
    "PetShop": ("PetShop", (250.0, 253.0), (12.0, 10.0), 6.0, -90, True),
    "Hospital": ("Hospital", (250.0, 320.0), (20.0, 16.0), 12.0, -90, True),
}


# The doorway of each building the mother goes into: its middle along the front and its width,
# in the model's own axes (as tools/art/town.py cuts it).
DOORWAYS = {"GroceryStore": (-4.0, 5.0), "PetShop": (0.0, 4.0), "Hospital": (0.0, 4.0)}
WALL = 0.3  # the models' wall thickness
# The shops whose walls are solid. The car turns round by the grocery store's front and in the
# hospital's forecourt, close to their walls: theirs stay open to it.
WALLED = ["PetShop"]


def footprint(name):
    """(x0, x1, y0, y1, z0, z1) of a destination's building."""
    _, (x, z), (sx, sz), h, _, _ = BUILDINGS[name]
    return (x - sx / 2, x + sx / 2, 0.0, h, z - sz / 2, z + sz / 2)


def model(name, tint=None, shadows=True):
    c = comp("ModelRenderer", model=name)
    if tint:
        c["tint"] = tint
    if not shadows:
        c["castShadows"] = False
    return c


def solid(size, height):
    """A box collider over a footprint of `size` (local x, z) standing on the ground."""
    return comp("Collider", size=[size[0], height, size[1]], center=[0, height / 2, 0])


def local_size(size, yaw):
    """A footprint's (x, z) sizes in the object's own axes, for a yaw of a quarter turn's multiple."""
    return size if yaw % 180 == 0 else (size[1], size[0])


def wall_colliders(name, size, h):
    """Children of a building the mother goes into: its four walls as colliders, the doorway
    open, so cars stop at them and the cameras see them."""
    w, d = size
    door_x, door_w = DOORWAYS[name]
    left, right = (-w / 2, door_x - door_w / 2), (door_x + door_w / 2, w / 2)
    walls = [("WallBack", (-w / 2, w / 2), -d / 2), ("WallFrontLeft", left, d / 2), ("WallFrontRight", right, d / 2)]
    out = [obj(n, pos=[(a + b) / 2, 0, z - WALL / 2 if z > 0 else z + WALL / 2],
               components=[comp("Collider", size=[b - a, h, WALL], center=[0, h / 2, 0])]) for n, (a, b), z in walls]
    for n, x in (("WallLeft", -w / 2 + WALL / 2), ("WallRight", w / 2 - WALL / 2)):
        out.append(obj(n, pos=[x, 0, 0], components=[comp("Collider", size=[WALL, h, d], center=[0, h / 2, 0])]))
    return out


def buildings():
    out = []
    for name, (art, (x, z), size, h, yaw, enclosed) in BUILDINGS.items():
        local = local_size(size, yaw)
        comps = [model(art)] + ([] if enclosed else [solid(local, h)])
        kids = wall_colliders(name, local, h) if name in WALLED else None
        out.append(obj(name, pos=[x, 0, z], rot=[0, yaw, 0], components=comps, children=kids))
    return out


# ---- cars ----

# The cars' bodies in the garage's order, their wheels' middles (side, axle) as the art has them.
CAR_KINDS = ["Hatchback", "Compact", "Wagon", "Minivan", "Bus"]
WHEELBASE = {"Hatchback": (0.95, 1.3), "Compact": (0.85, 1.05), "Wagon": (0.95, 1.45),
             "Minivan": (1.0, 1.5), "Bus": (1.1, 2.3)}
WHEEL_RADIUS = 0.35
WHEEL_NAMES = ["WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"]


# The see-through cabin of the cars the children ride in: its middle (up, forward) and size
# (width, height, length), over the windows' band of the shell.
CABINS = {"Hatchback": ((1.45, -0.7), (1.82, 0.78, 2.1)), "Wagon": ((1.43, -0.6), (1.82, 0.82, 2.9))}


def car_body(kind, color, see_through=False):
    """The painted shell and its trim, as children of a car standing on its wheels' bottoms; a
    see_through car has glass the passengers show through instead of the trim's windows."""
    body = obj("Body", components=[model(kind, tint=color)])
    if not see_through:
        return [body, obj("Trim", components=[model(kind + "Trim")])]
    (up, forward), size = CABINS[kind]
    return [body, obj("Trim", components=[model(kind + "Frame")]),
            obj("Cabin", pos=[0, up, forward], scale=list(size), shape="box", color="#caf0f866")]


def wheel_spots(kind, names=WHEEL_NAMES):
    side, axle = WHEELBASE[kind]
    return [(n, sx * side, sz * axle) for n, (sx, sz) in zip(names, [(-1, 1), (1, 1), (-1, -1), (1, -1)])]


def wheel_model():
    return comp("ModelRenderer", model="CarWheel")


def parked_car(name, kind, color, pos, yaw):
    """A car that never drives: its shell and its trim with the wheels standing in it."""
    side, axle = WHEELBASE[kind]
    return obj(name, pos=pos, rot=[0, yaw, 0], children=[
        obj("Body", components=[model(kind, tint=color)]), obj("Trim", components=[model(kind + "Parked")])],
        components=[comp("Collider", size=[2 * side + 0.2, 1.6, 2 * axle + 1.6], center=[0, 0.8, 0])])


# Parked cars: kind, colour, where (x, z), heading. Clear of the roads the steps drive.
PARKED = [
    ("Compact", "#8338ec", (-208.0, 378.0), 0), ("Wagon", "#adb5bd", (-212.0, 378.0), 0),
    ("Hatchback", "#3a86ff", (-216.0, 378.0), 180),
    ("Minivan", "#f1faee", (222.0, 284.0), 0), ("Hatchback", "#2a9d8f", (222.0, 292.0), 180),
    ("Compact", "#e63946", (-66.0, 338.0), 0), ("Wagon", "#264653", (155.0, 244.0), -90),
]
# The dealer's cars on show beside the forecourt, nose to the road.
SHOW_CARS = [("Minivan", "#e76f51", (-178.5, 44.5), 20), ("Wagon", "#219ebc", (-184.0, 44.5), 20),
             ("Compact", "#f4a261", (-189.0, 44.5), 20)]


def parked_cars():
    out = [parked_car(f"ParkedCar{i + 1}", kind, color, [x, 0, z], yaw)
           for i, (kind, color, (x, z), yaw) in enumerate(PARKED)]
    out += [parked_car(f"ShowCar{i + 1}", kind, color, [x, 0, z], yaw)
            for i, (kind, color, (x, z), yaw) in enumerate(SHOW_CARS)]
    return out


def parked_footprints():
    """(name, x0, x1, z0, z1) of each parked car, its box turned by its heading."""
    out = []
    for prefix, table in (("ParkedCar", PARKED), ("ShowCar", SHOW_CARS)):
        for i, (kind, _, (x, z), yaw) in enumerate(table):
            side, axle = WHEELBASE[kind]
            hx, hz = side + 0.1, axle + 0.8
            c, s = abs(math.cos(math.radians(yaw))), abs(math.sin(math.radians(yaw)))
            ex, ez = hx * c + hz * s, hx * s + hz * c
            out.append((f"{prefix}{i + 1}", x - ex, x + ex, z - ez, z + ez))
    return out


# ---- houses ----

HOUSE_SIZE = (9.0, 8.0)  # along its front, front to back
HOUSE_HEIGHT = 7.6
HOUSE_TINTS = ["#fff1d6", "#e3f2fd", "#fde2e4", "#e9f5db", "#f1f1f1", "#ffe5b4"]


# Rows of three houses 30 m apart (the middle one's place and the row's heading), and single
# houses where three do not fit; each front to its road.
# The cars turn round at the stops where the drives end: nothing solid stands within 20 m of
# one (navigation.py checks).
HOUSE_ROWS = [(x, EAST_Z + 13.0, 180) for x in (5, 95)] + [(x, EAST_Z - 13.0, 0) for x in (20, 110)] + \
    [(MAIN_X + 17.0, z, -90) for z in (75, 310)] + [(MAIN_X - 17.0, 322, 90), (-130, 397.0, 180)]
SINGLE_HOUSES = [(MAIN_X - 17.0, 70, 90), (MAIN_X - 17.0, 100, 90), (MAIN_X - 17.0, 205, 90),
                 (MAIN_X + 17.0, 200, -90), (MAIN_X + 17.0, 225, -90), (160, EAST_Z + 13.0, 180),
                 (190, EAST_Z + 13.0, 180), (170, EAST_Z - 13.0, 0), (200, EAST_Z - 13.0, 0)]


def house_spots():
    """(x, z, yaw) of each house."""
    spots = []
    for x, z, yaw in HOUSE_ROWS:
        along = (1, 0) if yaw % 180 == 0 else (0, 1)
        spots += [(x + along[0] * d, z + along[1] * d, yaw) for d in (-30, 0, 30)]
    return spots + SINGLE_HOUSES


def houses():
    """The houses' models (a row of three is one) and a collider for each house."""
    out = [obj(f"HouseRow{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0], components=[model("HouseRow")])
           for i, (x, z, yaw) in enumerate(HOUSE_ROWS)]
    out += [obj(f"SingleHouse{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0],
                components=[model("House", tint=HOUSE_TINTS[i % len(HOUSE_TINTS)])])
            for i, (x, z, yaw) in enumerate(SINGLE_HOUSES)]
    out += [obj(f"House{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0], components=[solid(HOUSE_SIZE, HOUSE_HEIGHT)])
            for i, (x, z, yaw) in enumerate(house_spots())]
    return out


def house_footprints():
    out = []
    for i, (x, z, yaw) in enumerate(house_spots()):
        sx, sz = local_size(HOUSE_SIZE, yaw)
        out.append((f"House{i + 1}", x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2))
    return out


def solids():
    """(name, x0, x1, y0, y1, z0, z1) of everything here with a collider the autoplay must route round."""
    out = [(n, x0, x1, 0.0, HOUSE_HEIGHT, z0, z1) for n, x0, x1, z0, z1 in house_footprints()]
    out += [(n, x0, x1, 0.0, 1.6, z0, z1) for n, x0, x1, z0, z1 in parked_footprints()]
    return out


# ---- roads, pavements, markings ----

def flat(name, x0, x1, z0, z1, top, color):
    """A thin strip lying on the ground from x0..x1, z0..z1, its top at `top`."""
    return obj(name, pos=[(x0 + x1) / 2, top - 0.005, (z0 + z1) / 2], scale=[x1 - x0, 0.01, z1 - z0], shape="box",
               color=color)


# The spurs from the main roads to the destinations' stops (x0, x1, z0, z1).
SPURS = {
    "DealerRoad": (-160.0, -80.0, 42.0, 52.0),
    "SchoolRoad": (-70.0, -42.0, 155.0, 165.0),
    "GroceryRoad": (-190.0, -80.0, 379.0, 389.0),
    "GroceryCarPark": (-220.0, -190.0, 373.0, 389.0),
    "HospitalRoad": (222.0, 236.0, 258.0, 322.0),
    "ParkRoad": (-88.0, -80.0, 130.0, 137.0),
}
ROAD_TOP = 0.02
PAVE_TOP = 0.014
MARK_TOP = 0.03


def roads():
    out = [flat(n, *r, ROAD_TOP - 0.002, ROAD) for n, r in SPURS.items()]
    # Pavements along both roads, broken where the drive, the spurs and the crossings meet them.
    w = 2.5
    west, east = MAIN_X - ROAD_HALF, MAIN_X + ROAD_HALF
    north, south = EAST_Z + ROAD_HALF, EAST_Z - ROAD_HALF
    strips = [
        ("PavementMainWestSouth", west - w, west, 52.0, 130.0), ("PavementMainWestMid", west - w, west, 137.0, 240.0),
        ("PavementMainWestNorth", west - w, west, 270.0, 379.0),
        ("PavementMainEastSouth", east, east + w, 40.0, 155.0), ("PavementMainEastMid", east, east + w, 165.0, south),
        ("PavementMainEastNorth", east, east + w, north + 12.0, 460.0),
        ("PavementEastNorth", east + 12.0, 240.0, north, north + w), ("PavementEastSouth", east, 222.0, south - w, south),
    ]
    # Paved fronts of the pet shop with the pharmacy, and of the hospital, from the road to the door.
    strips += [("PetShopForecourt", 236.0, 244.0, 246.0, 260.0), ("HospitalForecourt", 236.0, 240.0, 306.0, 334.0)]
    out += [flat(n, x0, x1, z0, z1, PAVE_TOP, PAVEMENT) for n, x0, x1, z0, z1 in strips]
    return out


def markings():
    # The middle lines (one model a stretch), broken at the house's junction.
    lines = [("MainLineSouth", "MainRoadLinesSouth", (MAIN_X, 139.0), 0), ("MainLineNorth", "MainRoadLinesNorth", (MAIN_X, 370.0), 0),
             ("EastLine", "EastRoadLines", (89.0, EAST_Z), 90)]
    out = [obj(name, pos=[x, MARK_TOP - 0.01, z], rot=[0, yaw, 0], components=[model(art, shadows=False)])
           for name, art, (x, z), yaw in lines]
    # Crossings where people cross: by the school, the park, the grocery road and the pet shop.
    crossings = [("CrossingSchool", (MAIN_X, 168.0), 0), ("CrossingPark", (MAIN_X, 125.0), 0),
                 ("CrossingGrocery", (MAIN_X, 395.0), 0), ("CrossingEast", (60.0, EAST_Z), 90),
                 ("CrossingPetShop", (215.0, EAST_Z), 90)]
    for name, (x, z), yaw in crossings:
        out.append(obj(name, pos=[x, MARK_TOP - 0.01, z], rot=[0, yaw, 0], components=[model("Crossing", shadows=False)]))
    return out


# ---- trees, lights, signs ----

def tree_rows():
    """(x, z, yaw) of each row of three trees (8 m apart along the row), beside the roads."""
    rows = [(MAIN_X - 9.5, z, 90) for z in (68, 100, 185, 215, 300, 330, 360)]
    rows += [(MAIN_X + 9.5, z, 90) for z in (75, 105, 190, 218, 290, 320, 350)]
    rows += [(x, EAST_Z + 7.5, 0) for x in (20, 100, 160)]
    rows += [(x, EAST_Z - 7.5, 0) for x in (40, 130, 185)]
    # Round the park's lawn and either side of the school.
    rows += [(-108, 114.0, 0), (-96, 148.5, 0), (-24, 146, 90), (-55, 146, 90)]
    return rows


def light_spots():
    """(x, z, yaw): each lamp on its pavement, its arm over the road."""
    spots = []
    for z in (60, 140, 200, 300, 365):
        spots.append((MAIN_X + 6.5, z, -90))
    for z in (95, 230, 335):
        spots.append((MAIN_X - 6.5, z, 90))
    for x in (-5, 75, 155, 225):
        spots.append((x, EAST_Z - 6.5, 0))
    return spots


def greenery():
    out = [obj(f"Trees{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0], components=[model("TreeRow")])
           for i, (x, z, yaw) in enumerate(tree_rows())]
    out += [obj(f"StreetLight{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0], components=[model("StreetLight", shadows=False)])
            for i, (x, z, yaw) in enumerate(light_spots())]
    out.append(obj("ParkSign", pos=[-84.0, 0, 122.0], rot=[0, 90, 0], components=[model("ParkSign")]))
    return out


# ---- inside and around the destinations ----

def destination_props():
    out = []
    # The grocery store: shelves along its west and north walls, trolleys lined up by the door.
    shelves = [(-208.8, 397.0, 90), (-208.8, 402.0, 90), (-206.0, 405.8, 180), (-199.5, 405.8, 180),
               (-193.0, 405.8, 180)]
    out += [obj(f"StoreShelf{i + 1}", pos=[x, 0, z], rot=[0, yaw, 0], components=[model("GroceryShelf")])
            for i, (x, z, yaw) in enumerate(shelves)]
    out += [obj(f"ParkedTrolley{i + 1}", pos=[-201.5 - 0.6 * i, 0.87, 391.2], rot=[0, 180, 0],
                components=[model("Trolley")]) for i in range(2)]
    # The pet shop's cages along its back wall.
    out.append(obj("PetCages", pos=[255.2, 0, 253.0], rot=[0, -90, 0], components=[model("PetCages")]))
    # The school's yard between its front and the gate, fenced either side of the gate.
    fence = "#adb5bd"
    out.append(flat("SchoolYard", -50.0, -30.0, 153.0, 157.0, PAVE_TOP, "#ced4da"))
    for name, x0, x1, z0, z1 in (("FenceWest", -50.0, -47.75, 156.95, 157.05), ("FenceEast", -42.25, -30.0, 156.95, 157.05),
                                 ("FenceSideWest", -50.05, -49.95, 153.0, 157.0), ("FenceSideEast", -30.05, -29.95, 153.0, 157.0)):
        out.append(obj(name, pos=[(x0 + x1) / 2, 0.6, (z0 + z1) / 2], scale=[x1 - x0, 1.2, z1 - z0], shape="box",
                       color=fence))
    # The manager's desk on the forecourt, behind where the manager stands.
    out.append(obj("ManagerDesk", pos=[-162.2, 0, 47.6], rot=[0, 240, 0], components=[model("DealerDesk")]))
    return out


def dressing():
    """Children of the town beside its ground and roads."""
    return (buildings() + roads() + markings() + houses() + greenery() + parked_cars() + destination_props())
