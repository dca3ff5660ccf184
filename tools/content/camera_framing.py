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


# Trails: arrows on the floor that lead the player between a guide and the floor she is on, so
# the next marker is pointed to from wherever she stands. A trail `to` the guide starts where a
# step leaves her and ends at the guide; a trail `on` from the guide leads past it, up the
# stairs, to its marker.
ROOM_TO_STAIRS = [[-88.5, UPPER, 255.5], [-92, UPPER, 251], [-95.5, UPPER, 249], [-95.5, UPPER, 246.4]]
DOWN_THE_STAIRS = [[-91.1, 4.6, 246.3], [-87.5, 2.2, 246.3], [-85.2, GROUND, 246.6], [-85.5, GROUND, 249.5]]
UP_THE_STAIRS = [[-85.5, GROUND, 250], [-85.3, GROUND, 246.6], [-87.5, 2.2, 246.3], [-91.1, 4.6, 246.3],
                 [-95.5, UPPER, 246.6]]
CHILDREN_ROOM = [-88, UPPER, 258]
WASH_ROOM = [-101.5, UPPER, 250.9]
TO_BEDROOMS = UP_THE_STAIRS + [[-95.5, UPPER, 249.5], [-92, UPPER, 253]]
TRAILS = {
    # Waking the children leaves her in their room; breakfast is made in the kitchen below.
    "Level1FootSetp3": {"to": ROOM_TO_STAIRS + DOWN_THE_STAIRS + [[-89, GROUND, 253.5]]},
    # The sick child picked up in her room, out to the car on the drive.
    "Level9FootSetp2": {"to": ROOM_TO_STAIRS + DOWN_THE_STAIRS + [[-85.2, GROUND, 254.5], [-83.3, 0.7, 254.8]]},
    # Guides at the foot of the stairs for markers upstairs.
    "Level8FootSetp1": {"on": UP_THE_STAIRS + [[-98.5, UPPER, 249]], "towards": WASH_ROOM},
    # Level 11 starts by the kitchen, the child's bed upstairs.
    "Level10FootSetp1": {"to": [[-101, GROUND, 255.5], [-97, GROUND, 254.5], [-93, GROUND, 254], [-89.5, GROUND, 253.5]],
                         "on": TO_BEDROOMS, "towards": CHILDREN_ROOM},
    "Level13footsteps": {"on": TO_BEDROOMS, "towards": CHILDREN_ROOM},
}


def arrow(i, guide, at, towards):
    """An arrow at world `at` pointing to world `towards`, as a child of the guide."""
    gx, gy, gz = guide["position"]
    gyaw = math.radians(guide["rotation"][1])
    sx, _, sz = guide["scale"]
    yaw = math.degrees(math.atan2(towards[0] - at[0], towards[2] - at[2]))
    # World to the guide's frame: unrotate, then unscale (children inherit its scale).
    dx, dy, dz = at[0] - gx, at[1] + 0.02 - gy, at[2] - gz
    lx = dx * math.cos(gyaw) - dz * math.sin(gyaw)
    lz = dx * math.sin(gyaw) + dz * math.cos(gyaw)
    return obj(f"Trail{i}", pos=[lx / sx, dy, lz / sz], rot=[0, round(yaw - guide["rotation"][1], 2), 0],
               shape="quad", color=guide.get("color", "#ffffffcc"))


def trail_children(guide, trail):
    before, after = trail.get("to", []), trail.get("on", [])
    arrows = [arrow(i, guide, p, (before + [guide["position"]])[i + 1]) for i, p in enumerate(before)]
    arrows += [arrow(len(before) + i, guide, p, (after + [trail["towards"]])[i + 1]) for i, p in enumerate(after)]
    return arrows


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
