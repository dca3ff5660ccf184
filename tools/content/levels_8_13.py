"""Content of the level objects of level indices 8 to 13: markers, footstep guides and props,
and the PlayerHandler references that name them."""
import cut_scenes
from scene_kit import AVATAR_BY_COLOUR, comp, footsteps, loop_sound, obj, person, trigger

GROUND = 1.0   # top of the house's ground-floor slab
UPPER = 6.2    # top of the upper floor (bedrooms and the wash room)

# Where the tasks happen, on this layout.
WASH_ROOM = [-101.5, UPPER, 250.9]
MOTHER_BED = [-95, UPPER, 260]
BOY_BED = [-88, UPPER, 260.5]
GIRL_BED = [-85.5, UPPER, 260.5]
BY_THE_CAR = [-76, 0, 254.9]           # beside the car parked at the house
HOME_DRIVEWAY = [-72, 0, 256]          # where a drive home ends
HOSPITAL_PARKING = [232, 0, 320]
PHARMACY_PARKING = [234, 0, 253]
CAR_STOP = (6, 3, 6)                   # a marker a car drives into



def with_sound(o, clip, seconds):
    o.setdefault("components", []).append(loop_sound(clip, seconds, volume=0.5))
    return o

def drive_end(name, tag, pos, active=False):
    """A marker a drive ends at, with the destination the navigation arrow follows."""
    marker = trigger(name, tag, pos, size=CAR_STOP, active=active, color="#4cc9f080")
    marker["children"].append(obj("Destination", pos=[0, 1, 0], tag="Dir"))
    return marker


def lying(name, pos, color, active=True):
    """Someone asleep on a bed in night clothes; `pos` is 0.15 above the bed's top."""
    x, y, z = pos
    return person(name, AVATAR_BY_COLOUR[color], [x, y - 0.15, z], yaw=180, clip="Sleeping", outfit=1, active=active)


def sleeping(name, bed, color, active=False):
    """A sleeping cut-scene on a bed: plays by itself when switched on. Child 0 is its camera,
    switched off when the scene moves on; the sleeper stays."""
    x, y, z = bed
    camera = obj("CutSceneCamera", pos=[0, 4.5, -3.2], rot=[45, 0, 0], components=[comp("Camera", depth=2)])
    return obj(name, pos=[x, y, z], active=active, components=[comp("Animator", states=["Sleeping:8"])] + cut_scenes.for_state("Sleeping"),
               children=[camera, lying("Sleeper", [0, 0.75, 0], color)])


def standing(name, pos, color, active=True):
    """A child standing; `pos` is the middle of its figure (0.7 above its feet)."""
    x, y, z = pos
    return person(name, AVATAR_BY_COLOUR[color], [x, y - 0.7, z], active=active)


def level8():
    """Bedtime: the mother, then the girl, then the boy change and go to bed."""
    handover = [-91.647, GROUND, 251.663]
    return [
        trigger("Level8TriggerPoint1", "MotherCloth1", WASH_ROOM),
        trigger("Level8TriggerPoint2", "MomSleep", [-95, UPPER, 257.5], active=False),
        trigger("Level8TriggerPoint3", "GirlCloth", WASH_ROOM, active=False),
        trigger("Level8TriggerPoint4", "GirlSleep", [-85.5, UPPER, 258], active=False),
        trigger("Level8TriggerPoint5", "BoyCloth", WASH_ROOM, active=False),
        trigger("Level8TriggerPoint6", "BoySleep", [-88.5, UPPER, 258], active=False),
        # Towards the stairs and the wash room (shown again for each child).
        footsteps("Level8FootSetp1", [-86, GROUND + 0.02, 253], yaw=120),
        footsteps("Level8FootSetp2", [-98.5, UPPER + 0.02, 254], yaw=45, active=False),
        footsteps("Level8FootSetp3", [-92, UPPER + 0.02, 254], yaw=60, active=False),
        footsteps("Level8FootSetp4", [-92, UPPER + 0.02, 255.5], yaw=60, active=False),
        sleeping("MomCutSceneSleeping", MOTHER_BED, "#9d4edd"),
        sleeping("SleepKidsGirl", GIRL_BED, "#ff4d6d"),
        sleeping("SleepKidsBoy", BOY_BED, "#560bad"),
        # The children wait where the player takes each of them over.
        standing("DummyGirl", [handover[0], GROUND + 0.7, handover[2]], "#ff8fab"),
        standing("DummyBoy", [handover[0] + 1.2, GROUND + 0.7, handover[2] + 0.6], "#4361ee"),
    ]


def level9():
    """The sick child to the hospital, the doctor, and back home."""
    return [
        trigger("Level9TriggerPoint1", "ChildBad", [-88, UPPER, 258]),
        trigger("Level9TriggerPoint2", "CarActive", BY_THE_CAR, active=False),
        drive_end("Level9TriggerPoint3", "ShopingDrop", HOSPITAL_PARKING),
        trigger("Level9TriggerPoint4", "DoctorMetting", [245, 0, 321], active=False),
        trigger("Level9TriggerPoint5", "BackHome", [236.5, 0, 317], active=False),
        drive_end("Level9TriggerPoint6", "Home", HOME_DRIVEWAY),
        footsteps("Level9FootSetp1", [-92, UPPER + 0.02, 258], yaw=90),
        footsteps("Level9FootSetp2", [-82.5, 0.02, 252.5], yaw=90, active=False),
        footsteps("Level9FootSetp3", [242.8, 0.02, 320.5], yaw=80, active=False),
        footsteps("Level9FootSetp4", [240, 0.02, 319], yaw=-120, active=False),
        lying("ChildPickBad", [BOY_BED[0], UPPER + 0.75, BOY_BED[2]], "#4361ee"),
        # The doctor's room sounds while the child lies there.
        with_sound(lying("HospitalDummyChild", [246, 0.8, 323.5], "#4361ee", active=False), "doctor-room", 2),
        obj("HospitalBed", pos=[246, 0.3, 323.5], scale=[1.2, 0.6, 2.2], shape="box", color="#dee2e6"),
    ]


def level10():
    """The child carried to bed."""
    return [
        trigger("Level10TriggerPoint1", "DropChildEnd", [-88, UPPER, 258]),
        footsteps("Level10FootSetp1", [-86, GROUND + 0.02, 253], yaw=120),
        lying("DropChildBed", [BOY_BED[0], UPPER + 0.75, BOY_BED[2]], "#4361ee", active=False),
    ]


def level11():
    """The pharmacy by car and back home."""
    return [
        trigger("level12triggercarin1", "CarActive", BY_THE_CAR),
        footsteps("footstep1", [-82.5, 0.02, 252.5], yaw=90),
        drive_end("level12triggerpharmacy2", "ShopingDrop", PHARMACY_PARKING),
        trigger("level12triggerpharmacyin3", "Pharmacyin", [243.5, 0, 252.2], active=False),
        trigger("level12triggerpharmacyout4", "Pharmacyout", [237.5, 0, 249.5], active=False),
        drive_end("level12triggerhome5", "Home", HOME_DRIVEWAY),
    ]


def level12():
    """The medicine given at the child's bed."""
    return [
        trigger("Level13trigger", "Dropmedicine", [-88, UPPER, 258]),
        footsteps("Level13footsteps", [-86, GROUND + 0.02, 253], yaw=120),
    ]


def level13():
    """The mother goes to sleep."""
    return [
        trigger("level14trigger", "sleepingmom", [-92.3, UPPER, 259.5]),
        footsteps("level14footsteps", [-94, UPPER + 0.02, 257.5], yaw=90),
        sleeping("MomCutSceneSleeping2", MOTHER_BED, "#9d4edd"),
    ]


LEVELS = {8: level8, 9: level9, 10: level10, 11: level11, 12: level12, 13: level13}


def levels():
    """Children of each level object, by level index."""
    return {index: make() for index, make in LEVELS.items()}


def props():
    """Objects outside the level objects (under Props), shown and hidden by the steps."""
    return []


# Objects of the level objects that PlayerHandler does not name.
UNNAMED = {"HospitalBed"}


def refs():
    """PlayerHandler field -> object path."""
    paths = {}
    for index, kids in levels().items():
        for kid in kids:
            if kid["name"] not in UNNAMED:
                paths[kid["name"]] = f"Levels/Level{index}/{kid['name']}"
    return paths


def mother_parameters():
    """Bool parameters of the walking character's animator that these levels use."""
    return ["PickDish"]
