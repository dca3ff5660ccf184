"""Writes content/navigation/gameplay.json: the walking and driving waypoint graphs of the
gameplay scene that the autoplay bot plans its routes on.

Walking nodes stand in the open parts of the house's two floors, on the stairs' ends, on the
porch and outside; driving nodes follow the roads and their spurs to the destinations. Edges
join nodes of one area that see each other past the area's obstacles (kept clear of them by a
margin, so routes never hug a wall), plus the hand-made links between areas: the stairs and
the porch steps. Obstacles without colliders (furniture, the shops' walls) are written too:
physics cannot see them, so the bot's own segment checks do; so are the solid buildings, houses
and parked cars, so routes keep clear of them. The layout comes from the scene
scripts, so the graph follows them."""
import os

import gameplay_scene as scene
import house_furniture
import levels_1_3
import levels_8_13
import props
import town_dressing
from scene_kit import CONTENT, write_json


G, U = scene.GROUND_FLOOR, scene.UPPER_FLOOR
WALL = 0.2                       # half a wall's thickness
HOUSE = (-110.0, -84.0, 245.0, 265.0)  # x0, x1, z0, z1 of the walls' middles
STAIR_TOP_X = scene.STAIR_BOTTOM_X - scene.STAIR_RUN * scene.STAIR_STEPS
STAIR_Z = (245.2, 247.4)         # the flight's width, from the south wall's face
PORCH_X = (-84.0, -82.5)
# Where a car stands parked by the house in most levels (x0, x1, z0, z1): routes keep clear of it.
PARKED_CAR = (-82.0, -77.6, 253.8, 256.0)

WALKER = {"radius": 0.4, "clearance": 0.55, "stepHeight": 0.45, "arrive": 0.6}
CAR = {"halfWidth": 1.0, "clearance": 1.6, "cruise": 16.0, "turnSpeed": 6.0}
GUIDE_NAMES = ["FootSetp", "footstep"]  # the footstep guides' object names contain one of these


def box_of(o):
    """(x0, x1, y0, y1, z0, z1) of a scene object's box shape from its position and scale."""
    (x, y, z), (sx, sy, sz) = o["position"], o["scale"]
    return (x - sx / 2, x + sx / 2, y - sy / 2, y + sy / 2, z - sz / 2, z + sz / 2)


def named(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = named(o.get("children", []), name)
        if found:
            return found
    return None


def house_parts():
    return scene.house()["children"]


def town_parts():
    return scene.town()["children"]


# ---- obstacles without colliders ----

FURNITURE = ["KitchenCounter", "DiningTable", "Sink", "Sofa", "Tv", "WashBasin", "MotherBed", "ChildBed", "GirlBed"]
LEVEL_FURNITURE = [(levels_1_3.level1, ["GroceryShelf", "CheckOutCounter"]),
                   (levels_1_3.level2, ["Wardrobe", "TrashBin"]),
                   (levels_1_3.level3, ["AtmMachine"]),
                   (levels_8_13.level9, ["HospitalBed"])]
# Shops the mother walks into: a doorway gap in one wall (which wall, where along it, how wide).
ENCLOSED = {"GroceryStore": ("south", -194.0, 5.0), "PetShop": ("west", 253.0, 4.0),
            "Hospital": ("west", 320.0, 4.0)}
SOLID_BUILDINGS = ["SchoolBuilding", "CarDealer"]
PARK_PROPS = [("Carousel", (-112.0, 137.0), 3.3), ("Windmill", (-119.0, 143.0), 1.0)]


def obstacle(name, x0, x1, y0, y1, z0, z1, modes):
    return {"name": name, "min": [round(x0, 3), round(y0, 3), round(z0, 3)],
            "max": [round(x1, 3), round(y1, 3), round(z1, 3)], "modes": modes}


def enclosure_walls(name, b, side, at, gap):
    """Four thin walls of a building's box, one of them split by its doorway."""
    x0, x1, y0, y1, z0, z1 = b
    t = 0.2
    walls = {"south": (x0, x1, z0 - t, z0 + t), "north": (x0, x1, z1 - t, z1 + t),
             "west": (x0 - t, x0 + t, z0, z1), "east": (x1 - t, x1 + t, z0, z1)}
    out = []
    for wall, (a0, a1, c0, c1) in walls.items():
        if wall != side:
            out.append(obstacle(f"{name}{wall.title()}Wall", a0, a1, 0, y1, c0, c1, ["walk"]))
            continue
        along_x = wall in ("south", "north")
        lo, hi = (a0, a1) if along_x else (c0, c1)
        for part, (p0, p1) in (("A", (lo, at - gap / 2)), ("B", (at + gap / 2, hi))):
            if along_x:
                out.append(obstacle(f"{name}{wall.title()}Wall{part}", p0, p1, 0, y1, c0, c1, ["walk"]))
            else:
                out.append(obstacle(f"{name}{wall.title()}Wall{part}", a0, a1, 0, y1, p0, p1, ["walk"]))
    return out


def obstacles():
    out = []
    for name in FURNITURE:
        o = house_furniture.footprint(name)
        out.append(obstacle(name, *_xyz(box_of(o)), ["walk"]))
    for make, names in LEVEL_FURNITURE:
        for name in names:
            out.append(obstacle(name, *_xyz(box_of(named(make(), name))), ["walk"]))
    for name, (side, at, gap) in ENCLOSED.items():
        b = town_dressing.footprint(name)
        out += enclosure_walls(name, b, side, at, gap)
        out.append(obstacle(name, *_xyz(b), ["drive"]))
    for name in SOLID_BUILDINGS:
        out.append(obstacle(name, *_xyz(town_dressing.footprint(name)), ["walk", "drive"]))
    # The houses and the parked cars (they have colliders: listed so the graph routes round them).
    for name, *b in town_dressing.solids():
        out.append(obstacle(name, *b, ["walk", "drive"]))
    for name, (x, z), r in PARK_PROPS:
        out.append(obstacle(name, x - r, x + r, 0, 6, z - r, z + r, ["walk", "drive"]))
    # The house and its porch for the cars (the walls themselves have colliders).
    out.append(obstacle("House", HOUSE[0] - WALL, PORCH_X[1], 0, 9, HOUSE[2] - WALL, HOUSE[3] + WALL, ["drive"]))
    return out


def _xyz(b):
    x0, x1, y0, y1, z0, z1 = b
    return x0, x1, y0, y1, z0, z1


# ---- walking graph ----

# Areas: walking nodes by area, and the rectangles (x0, x1, z0, z1) that block sight in it.
INSIDE = (HOUSE[0] + WALL, HOUSE[1] - WALL, HOUSE[2] + WALL, HOUSE[3] - WALL)
STAIRS_FOOTPRINT = (STAIR_TOP_X, scene.STAIR_BOTTOM_X, HOUSE[2], STAIR_Z[1])
OPENING = (STAIR_TOP_X, HOUSE[1], HOUSE[2], STAIR_Z[1])
STAIR_MID_Z = sum(STAIR_Z) / 2

AREAS = {
    "ground": {"y": G, "bounds": INSIDE, "blocks": [STAIRS_FOOTPRINT], "nodes": {
        "GroundDoor": (-86.2, 255.0), "GroundHall": (-88.5, 251.0), "StairFoot": (-85.2, 249.0),
        "StairBottom": (-85.2, STAIR_MID_Z), "GroundSouth": (-96.0, 249.0), "DiningSouth": (-101.5, 253.0),
        "Kitchen": (-104.0, 256.0), "KitchenNorth": (-104.5, 261.5), "GroundWest": (-108.0, 250.0),
        "GroundMiddle": (-96.5, 256.0), "Lounge": (-91.0, 259.0), "LoungeNorth": (-90.0, 263.0),
        "GroundNorthEast": (-86.5, 261.0)}},
    "upper": {"y": U, "bounds": INSIDE, "blocks": [OPENING], "nodes": {
        "StairTop": (STAIR_TOP_X - 1.0, STAIR_MID_Z), "Landing": (-96.0, 249.0), "WashRoom": (-100.5, 250.0),
        "UpperWest": (-107.0, 250.0), "UpperMiddle": (-98.0, 255.0), "UpperNorthWest": (-104.0, 261.0),
        "UpperEast": (-89.0, 250.0), "KidsRoom": (-89.5, 257.0), "UpperNorthEast": (-86.0, 255.0),
        "UpperNorth": (-91.0, 263.0)}},
    "outside": {"y": 0.0, "bounds": None, "blocks": [
        (HOUSE[0] - WALL, HOUSE[1] + WALL, HOUSE[2] - WALL, HOUSE[3] + WALL),
        (PORCH_X[0], PORCH_X[1], scene.DOOR_Z[0], scene.DOOR_Z[1]), PARKED_CAR] +
        [(x - 0.2, x + 0.2, z - 0.2, z + 0.2) for x, z in props.CONES], "nodes": {
        "PorchNorth": (-82.75, 257.4), "PorchSouth": (-82.75, 252.6),
        # Round the drive, where the cars park: a car stands between the porch and the road.
        "DriveNorth": (-77.0, 259.0), "DriveSouth": (-77.0, 250.5), "DriveEast": (-73.0, 254.9),
        "HouseSouthEast": (-82.0, 243.0), "HouseNorthEast": (-82.0, 267.0),
        "HouseSouthWest": (-112.0, 243.0), "HouseNorthWest": (-112.0, 267.0),
        "GroceryDoorOut": (-194.0, 390.5), "GroceryDoorIn": (-194.0, 395.5), "GroceryAisle": (-199.0, 398.5),
        "GroceryTills": (-191.5, 396.5),
        "PetShopDoorOut": (241.5, 253.0), "PetShopDoorIn": (246.5, 253.0),
        "HospitalDoorOut": (237.5, 320.0), "HospitalDoorIn": (242.5, 320.0), "HospitalWard": (244.0, 321.0),
        "DealerNorthEast": (-158.0, 40.0), "DealerNorthWest": (-182.0, 40.0),
        "DealerSouthEast": (-158.0, 20.0), "DealerSouthWest": (-182.0, 20.0)}},
}
# The top of the porch's steps (the house floor's height) and its lowest step.
PORCH_NODES = {"PorchTop": (-83.65, G, 255.0), "PorchLow": (-82.75, G / 3, 255.0)}
# Links between areas, walked as the steps lead.
PORTALS = [("StairBottom", "StairTop"), ("GroundDoor", "PorchTop"), ("PorchTop", "PorchLow"),
           ("PorchLow", "PorchNorth"), ("PorchLow", "PorchSouth")]


def walk_blocks(area):
    """Rectangles that block sight in an area: its fixed blocks and its soft obstacles."""
    y = AREAS[area]["y"]
    rects = list(AREAS[area]["blocks"])
    for o in obstacles():
        if "walk" in o["modes"] and o["min"][1] - 0.1 <= y + 1.0 and o["max"][1] >= y + 0.1:
            rects.append((o["min"][0], o["max"][0], o["min"][2], o["max"][2]))
    return rects


# ---- driving graph ----

MAIN_X = -75.0
HOME_Z = 254.0
ROAD = {  # chains of driving nodes; consecutive nodes are joined
    "MainRoad": [("RoadDealer", (MAIN_X, 47.0)), ("RoadPark", (MAIN_X, 133.5)), ("RoadSchool", (MAIN_X, 160.0)),
                 ("RoadHome", (MAIN_X, HOME_Z)), ("RoadGrocery", (MAIN_X, 384.0))],
    "EastRoad": [("RoadHome", (MAIN_X, HOME_Z)), ("EastRoad0", (0.0, 253.0)), ("EastRoad100", (100.0, 253.0)),
                 ("EastRoad200", (200.0, 253.0)), ("EastRoadHospital", (226.0, 253.0)),
                 ("PetShopStop", (234.0, 253.0))],
    "ToDealer": [("RoadDealer", (MAIN_X, 47.0)), ("DealerApproach", (-115.0, 47.0)), ("DealerStop", (-155.0, 47.0))],
    "ToPark": [("RoadPark", (MAIN_X, 133.5)), ("ParkStop", (-88.0, 133.5))],
    "ToSchool": [("RoadSchool", (MAIN_X, 160.0)), ("SchoolApproach", (-60.0, 160.0)), ("SchoolStop", (-47.0, 160.0))],
    "ToGrocery": [("RoadGrocery", (MAIN_X, 384.0)), ("GroceryApproach", (-130.0, 384.0)),
                  ("GroceryStop", (-185.0, 384.0))],
    "ToHospital": [("EastRoadHospital", (226.0, 253.0)), ("HospitalApproach", (230.0, 290.0)),
                   ("HospitalStop", (232.0, 316.0))],
}


def drive_nodes_and_edges():
    nodes, edges = {}, []
    for chain in ROAD.values():
        for (name, xz) in chain:
            nodes[name] = xz
        edges += [(a[0], b[0]) for a, b in zip(chain, chain[1:])]
    return nodes, edges


# ---- geometry ----

def segment_hits_rect(a, b, rect, margin):
    """Whether the segment a-b (x, z) passes within `margin` of the rectangle."""
    x0, x1, z0, z1 = rect[0] - margin, rect[1] + margin, rect[2] - margin, rect[3] + margin
    t0, t1 = 0.0, 1.0
    d = (b[0] - a[0], b[1] - a[1])
    for p, q in ((-d[0], a[0] - x0), (d[0], x1 - a[0]), (-d[1], a[1] - z0), (d[1], z1 - a[1])):
        if abs(p) < 1e-12:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return t1 - t0 > 1e-9


def inside_bounds(p, bounds, margin):
    return bounds is None or (bounds[0] + margin <= p[0] <= bounds[1] - margin and
                              bounds[2] + margin <= p[1] <= bounds[3] - margin)


def visible_pairs(points, rects, bounds, margin):
    names = sorted(points)
    for n in names:
        if not inside_bounds(points[n], bounds, margin) or any(
                segment_hits_rect(points[n], points[n], r, margin) for r in rects):
            raise SystemExit(f"navigation node {n} stands within {margin} m of an obstacle or wall")
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if not any(segment_hits_rect(points[a], points[b], r, margin) for r in rects):
                yield a, b


def graph():
    nodes, edges = [], []
    margin = WALKER["clearance"]
    for area, spec in AREAS.items():
        pts = spec["nodes"]
        for name, (x, z) in pts.items():
            nodes.append({"name": name, "position": [x, spec["y"], z], "mode": "walk", "area": area})
        edges += [[a, b] for a, b in visible_pairs(pts, walk_blocks(area), spec["bounds"], margin)]
    for name, (x, y, z) in PORCH_NODES.items():
        nodes.append({"name": name, "position": [x, round(y, 4), z], "mode": "walk", "area": "porch"})
    edges += [list(p) for p in PORTALS]
    drive_pts, drive_edges = drive_nodes_and_edges()
    drive_rects = [(o["min"][0], o["max"][0], o["min"][2], o["max"][2]) for o in obstacles() if "drive" in o["modes"]]
    for name, (x, z) in drive_pts.items():
        nodes.append({"name": name, "position": [x, 0.0, z], "mode": "drive", "area": "town"})
    for a, b in drive_edges:
        if any(segment_hits_rect(drive_pts[a], drive_pts[b], r, CAR["clearance"]) for r in drive_rects):
            raise SystemExit(f"the road from {a} to {b} runs into a building")
        edges.append([a, b])
    return nodes, edges


def places_the_steps_use(objects, at=(0.0, 0.0, 0.0)):
    """(name, x, z, half size) of every marker, guide, start and viewpoint on the ground."""
    for o in objects:
        p = o.get("position", [0, 0, 0])
        w = (at[0] + p[0], at[1] + p[1], at[2] + p[2])
        collider = next((c for c in o.get("components", []) if c["type"] == "Collider"), None)
        if collider and collider.get("isTrigger") and "size" in collider and w[1] < 1.5:
            yield o["name"], w[0], w[2], max(collider["size"][0], collider["size"][2]) / 2
        elif any(k in o["name"] for k in GUIDE_NAMES + ["Start", "View"]) and w[1] < 2.0:
            yield o["name"], w[0], w[2], 0.5
        yield from places_the_steps_use(o.get("children", []), w)


TURN_ROOM = 20.0  # metres kept clear round the stops where the drives end: the cars turn round there


def check_dressing_clear():
    """The town's solid dressing never stands on a place the steps use, nor where a car turns
    round at the end of a drive."""
    solids = [(n, x0, x1, z0, z1) for n, x0, x1, _, _, z0, z1 in town_dressing.solids()]
    for name, x, z, r in places_the_steps_use(scene.scene()):
        for solid, x0, x1, z0, z1 in solids:
            if x0 - r < x < x1 + r and z0 - r < z < z1 + r:
                raise SystemExit(f"{solid} of tools/content/town_dressing.py stands on {name} at ({x}, {z})")
    stops = {n: xz for chain in ROAD.values() for n, xz in chain if n.endswith("Stop")}
    for stop, (x, z) in stops.items():
        for solid, x0, x1, z0, z1 in solids:
            dx, dz = max(x0 - x, 0, x - x1), max(z0 - z, 0, z - z1)
            if (dx * dx + dz * dz) ** 0.5 < TURN_ROOM:
                raise SystemExit(f"{solid} of tools/content/town_dressing.py stands within {TURN_ROOM} m of {stop}, "
                                 "where the cars turn round")


def navigation():
    check_dressing_clear()
    nodes, edges = graph()
    return {"navigation": "Gameplay", "walker": WALKER, "car": CAR, "guides": GUIDE_NAMES,
            "obstacles": obstacles(), "nodes": nodes, "edges": edges}


def write(content_dir=CONTENT):
    write_json(os.path.join(content_dir, "navigation", "gameplay.json"), __file__, navigation())


if __name__ == "__main__":
    write()
