"""Where the gameplay scene's cameras stand so they frame the people of each moment, and the
trails of arrows that lead the player from where a step leaves her to the next guide.

`apply(objects)` edits the built scene in place: it is the last word on camera placement, so the
house and the town can be built without knowing the shots."""
import math

from scene_kit import obj

GROUND = 1.0
UPPER = 6.2


def aim(camera, subject):
    """The [pitch, yaw, 0] that points a camera at `camera` towards `subject` (yaw 0 looks along +z)."""
    dx, dy, dz = (s - c for s, c in zip(subject, camera))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch), round(yaw % 360), 0]


def two_shot(a, b, distance, side=1, height=1.9, look_height=1.2):
    """A camera `distance` metres to one side of the line from a to b (side 1: on the right of
    a looking at b), aimed at the middle: both people in the picture."""
    mid = [(a[0] + b[0]) / 2, look_height, (a[2] + b[2]) / 2]
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    px, pz = dz / length * side, -dx / length * side
    pos = [round(mid[0] + px * distance, 1), height, round(mid[2] + pz * distance, 1)]
    return pos, aim(pos, mid)


# Where the people of the conversations stand (the cast's and the steps' places).
DEALER_MANAGER = [-163.9, 0, 46]
MOM_AT_DEALER = [-166.4, 0, 40.2]      # in the dealer's talk marker
SHOPKEEPER = [240.5, 0, 255]
MOM_AT_PET_SHOP = [231.496, 0.219, 253.115]
DOCTOR = [240.5, 0, 322]
SICK_CHILD = [246, 0.8, 323.5]         # on the hospital bed


def conversation_views():
    """Odd lines look at the other speaker (the first view), even lines at the mother (the
    second), whose view takes in both of them; a talk opens on the mother's view."""
    manager_face = [-166.5, 1.7, 44.5]
    dealer_pos, dealer_rot = two_shot(MOM_AT_DEALER, DEALER_MANAGER, 4.8, side=1)
    shop_pos, shop_rot = two_shot(MOM_AT_PET_SHOP, SHOPKEEPER, 7.5, side=1)
    doctor_pos, doctor_rot = two_shot(DOCTOR, SICK_CHILD, 4.8, side=1, look_height=1.0)
    return {
        "ManagerView": (manager_face, aim(manager_face, [DEALER_MANAGER[0], 1.5, DEALER_MANAGER[2]])),
        "MomAtDealerView": (dealer_pos, dealer_rot),
        "ShopkeeperView": ([243, 1.7, 255], aim([243, 1.7, 255], [SHOPKEEPER[0], 1.5, SHOPKEEPER[2]])),
        "MomAtPetShopView": (shop_pos, shop_rot),
        "DoctorView": ([243, 1.7, 322], [5, 270, 0]),
        "MomAtHospitalView": (doctor_pos, doctor_rot),
    }


def task_cameras():
    views = conversation_views()
    return {
        # Before any talk has moved it, the conversation camera waits on the dealer's two-shot.
        "MotherCameraView": views["MomAtDealerView"],
    }


# Trails: arrows on the floor from where a step leaves the player to its guide, so the next
# marker is pointed to from wherever she stands. Each is (guide name, [points], floor heights).
TRAILS = {
    # From the children's room out to the top of the stairs, down them, and round to the
    # kitchen guide at their foot.
    "Level1FootSetp3": [[-88.5, UPPER, 255.5], [-92, UPPER, 251], [-95.5, UPPER, 249], [-95.5, UPPER, 246.4],
                        [-91.1, 4.6, 246.3], [-87.5, 2.2, 246.3], [-85.2, GROUND, 246.6], [-85.5, GROUND, 249.5],
                        [-89, GROUND, 253.5]],
}


def trail_children(guide, points):
    """Arrows under the guide at world `points`, each pointing to the next (the last to the guide)."""
    gx, gy, gz = guide["position"]
    gyaw = math.radians(guide["rotation"][1])
    sx, _, sz = guide["scale"]
    kids = []
    route = points + [[gx, gy, gz]]
    for i, p in enumerate(points):
        nxt = route[i + 1]
        yaw = math.degrees(math.atan2(nxt[0] - p[0], nxt[2] - p[2]))
        # World to the guide's frame: unrotate, then unscale (children inherit its scale).
        dx, dy, dz = p[0] - gx, p[1] + 0.02 - gy, p[2] - gz
        lx = dx * math.cos(gyaw) - dz * math.sin(gyaw)
        lz = dx * math.sin(gyaw) + dz * math.cos(gyaw)
        kids.append(obj(f"Trail{i}", pos=[lx / sx, dy, lz / sz], rot=[0, round(yaw - guide["rotation"][1], 2), 0],
                        shape="quad", color=guide.get("color", "#ffffffcc")))
    return kids


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def apply(objects):
    placements = dict(conversation_views())
    placements.update(task_cameras())
    for o in walk(objects):
        name = o["name"]
        if name in placements:
            o["position"], o["rotation"] = placements[name]
        if name in TRAILS and "position" in o:
            o.setdefault("children", []).extend(trail_children(o, TRAILS[name]))
        if name == "PlayerCamera":
            for c in o.get("components", []):
                if c.get("type") == "FollowCamera":
                    c["fadeBlockers"] = True
    return objects
