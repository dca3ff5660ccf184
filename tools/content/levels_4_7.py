"""Content of the level objects of level indices 4 to 7: markers, footstep guides and props,
and the PlayerHandler references that name them. Level index 7's object holds the dinner chain."""
import cut_scenes
from scene_kit import AVATAR_BY_COLOUR, comp, footsteps, in_both_hands, loop_sound, obj, person, trigger

GROUND = 1.0      # top of the house's ground-floor slab
PARK = 0.04       # top of the park's lawn
DRIVE = (8, 3, 8)  # volumes a car drives into: wide enough to stop in


def destination(marker):
    """Makes `marker` the end of a drive: its child tagged "Dir" is what the arrow follows, so
    showing the marker shows the destination."""
    marker["children"].append(obj("Destination", tag="Dir", pos=[0, 3, 0], scale=[0.6, 6, 0.6], shape="cylinder",
                                  color="#06d6a080"))
    return marker


def with_child(parent, child):
    parent["children"].append(child)
    return parent


def figure(name, pos, color, active=True, yaw=0, clip="HumanoidIdle"):
    """A child standing or sitting; `pos` is where the middle of its figure stands (0.7 above its feet)."""
    x, y, z = pos
    return person(name, AVATAR_BY_COLOUR[color], [x, y - 0.7, z], yaw=yaw, clip=clip, active=active)


def mom(pos, clip="HumanoidIdle", yaw=0):
    """The mother in a cut-scene; `pos` is the middle of her figure (0.9 above her feet)."""
    x, y, z = pos
    return person("Mom", "PlayerMother", [x, y - 0.9, z], yaw=yaw, clip=clip)


def flame(name, pos):
    return obj(name, pos=pos, active=False, scale=[0.5, 0.25, 0.5], shape="cylinder", color="#ff7b00",
               components=[loop_sound("oven", 2)])


def tray(name, pos, active=False, held=None):
    return obj(name, pos=pos, active=active, components=[comp("ModelRenderer", model="Tray")] + ([held] if held else []))


# A tray's sides in the palms, just ahead of the wrists.
TRAY_IN_HANDS = (0, -0.02, 0.05)


def cut_scene(name, pos, state, seconds, camera_pos, camera_rot, cast):
    """A cut-scene: plays its one state by itself when shown, seen through its own camera."""
    camera = obj("CutSceneCamera", pos=camera_pos, rot=camera_rot, components=[comp("Camera", depth=2)])
    return obj(name, pos=pos, active=False,
               components=[comp("Animator", states=[f"{state}:{seconds}"])] + cut_scenes.for_state(state),
               children=cast + [camera])


STOVE = [-106.6, GROUND + 1.1, 257.9]
KITCHEN = [-105.0, GROUND, 259.2]          # where food is cooked and picked up
TABLE_SERVE = [-101.5, GROUND, 255.0]      # the dining table's near side
TABLE_SEAT = [-101.5, GROUND + 1.1, 258.15]  # a child sitting on the far side's middle chair
SOFA_SEAT = 0.75  # a sitting child's height over the sofa's middle
TABLE_TOP = [-101.5, GROUND + 0.85, 256.5]
BY_THE_CAR = [-80.0, 0, 251.5]              # beside the car parked by the house
HOME_DRIVE = [-82, 0, 250]                  # the drive ends by the house


def level4():
    """Lunch and the school pick-up."""
    return [
        trigger("Level5TriggerPoint1", "Lunch", [-105.2, GROUND, 258.7]),
        footsteps("Level5FootSetp1", [-97, GROUND + 0.02, 255.5], yaw=-66),
        flame("FirePot", STOVE),
        trigger("Level5TriggerPoint2", "CarActive", BY_THE_CAR, active=False),
        footsteps("Level5FootSetp2", [-88, GROUND + 0.02, 254], yaw=104, active=False),
        destination(trigger("Level5TriggerPoint3", "ChildPick", [-45, 0, 160], size=DRIVE, active=False)),
        # The child climbing into the car at the school gate, during the pick-up.
        figure("ChildDummyPick", [-45, 0.7, 157], "#4361ee", active=False),
        destination(trigger("Level5TriggerPoint4", "ChildHomeDrop", HOME_DRIVE, size=DRIVE, active=False)),
        footsteps("Level5FootSetp3", [-85, GROUND + 0.02, 252], yaw=-77, active=False),
        # The child brought home waits by the food until the mother picks it up; shown with
        # the marker that sends her there.
        with_child(trigger("Level5TriggerPoint5", "LunchPick", KITCHEN, active=False),
                   figure("ChildDummyDrop", [2.2, 0.35, -0.8], "#4361ee")),
        footsteps("Level5FootSetp4", [-103.5, GROUND + 0.02, 257.6], yaw=139, active=False),
        trigger("Level5TriggerPoint6", "LunchServe", TABLE_SERVE, active=False),
        figure("ChildTableDummy", TABLE_SEAT, "#4361ee", active=False, yaw=180, clip="Sitting"),
        tray("DropLunchTeray", TABLE_TOP),
    ]


PET_SHOP_STOP = [234, 0, 253]   # the car's stop on the road outside the pet shop
PARK_STOP = [-92, 0, 133.5]     # the car's stop at the park's edge
CUT_SCENE_SPOT = [55.6, 0, 124.3]


def level5():
    """Buying a dog and the park."""
    return [
        trigger("Level6TriggerPoint1", "CarActive", BY_THE_CAR),
        footsteps("Level6FootSetp1", [-85, GROUND + 0.02, 252], yaw=95),
        destination(trigger("Level6TriggerPoint2", "ShopingDrop", PET_SHOP_STOP, size=DRIVE, active=False)),
        footsteps("Level6FootSetp2", [243, 0.02, 253.3], yaw=95, active=False),
        trigger("Level6TriggerPoint3", "DogPick", [244.6, 0, 253], active=False),
        footsteps("Level6FootSetp3", [232.6, 0.02, 254.3], yaw=45, active=False),
        trigger("Level6TriggerPoint4", "PetShopOut", [234, 0, 255.5], active=False),
        destination(trigger("Level6TriggerPoint5", "ParkStay", PARK_STOP, size=DRIVE, active=False)),
        footsteps("Level6FootSetp4", [-100.5, PARK + 0.02, 127.5], yaw=150, active=False),
        trigger("Level6TriggerPoint6", "ParkCutScene", [-98.5, PARK, 124], active=False),
        figure("ParkChild", [-97.5, PARK + 0.7, 122.8], "#4361ee"),
        figure("ParkGirl", [-99.5, PARK + 0.7, 122.5], "#ff8fab"),
    ]


def level6():
    """Home from the park, homework and television."""
    homework_cast = [figure("Son", [0, 0.35, 1.5], "#4361ee", yaw=180, clip="Sitting"),
                     figure("Daughter", [1, 0.35, 1.5], "#ff8fab", yaw=180, clip="Sitting"),
                     mom([0, 0.9, -1.2], clip="Talking")]
    tv_cast = [figure("Son", [-0.6, 0.75, 0], "#4361ee", clip="Sitting"),
               figure("Daughter", [0.6, 0.75, 0], "#ff8fab", clip="Sitting"), mom([1.8, 0.9, 0])]
    return [
        trigger("Level7TriggerPoint1", "BackHome", [-93.6, PARK, 131.2]),
        destination(trigger("Level7TriggerPoint2", "ParkReachHome", HOME_DRIVE, size=DRIVE, active=False)),
        footsteps("Level7FootSetp1", [-88, GROUND + 0.02, 253.5], yaw=-80, active=False),
        trigger("Level7TriggerPoint3", "HomeWork", [-99.5, GROUND, 255.2], active=False),
        obj("DummyKidsHomeWork", pos=TABLE_SEAT, active=False, children=[
            # On the chairs either side of the middle one, the books on the table in front of them.
            figure("Son", [-0.8, 0, 0], "#4361ee", yaw=180, clip="Sitting"),
            figure("Daughter", [0.8, 0, 0], "#ff8fab", yaw=180, clip="Sitting"),
            obj("Books", pos=[0, -0.25, -1.35], scale=[0.6, 0.08, 0.4], shape="box", color="#3a86ff")]),
        cut_scene("CutSceneHomeWork", [-101.5, GROUND, 256.5], "HomeWork", 8, [3.5, 2.5, -3.5], [20, -45, 0],
                  homework_cast),
        footsteps("Level7FootSetp2", [-97.5, GROUND + 0.02, 258.3], yaw=40, active=False),
        trigger("Level7TriggerPoint4", "WatchTv", [-93.5, GROUND, 261.5], active=False),
        obj("KidsWatchTv", pos=[-96, GROUND + 0.4, 262], active=False, children=[
            figure("Son", [-0.6, SOFA_SEAT - 0.4, 0], "#4361ee", clip="Sitting"),
            figure("Daughter", [0.6, SOFA_SEAT - 0.4, 0], "#ff8fab", clip="Sitting")]),
        cut_scene("CutSceneWatchTv", [-96, GROUND, 262], "WatchTv", 13, [3, 2.5, -3], [20, -40, 0], tv_cast),
    ]


def level7():
    """The dinner chain."""
    return [
        trigger("leveltrigger1", "Dinner", [-105.2, GROUND, 258.7]),
        footsteps("footsteps1", [-100.5, GROUND + 0.02, 259.4], yaw=-95),
        flame("FirePt", STOVE),
        footsteps("footsteps2", [-100, GROUND + 0.02, 259.8], yaw=80, active=False),
        trigger("leveltrigger2", "comechild", [-93.5, GROUND, 260.5], active=False),
        obj("ChildDummy", pos=[-96, GROUND + 0.4, 262], active=False, children=[
            figure("Son", [-0.6, 0.35, 0], "#4361ee", yaw=180), figure("Daughter", [0.6, 0.35, 0], "#ff8fab", yaw=180)]),
        footsteps("footsteps3", [-99, GROUND + 0.02, 260], yaw=-100, active=False),
        trigger("leveltrigger3", "lunhpick", KITCHEN, active=False),
        footsteps("footsteps4", [-103.5, GROUND + 0.02, 257.6], yaw=139, active=False),
        trigger("leveltrigger4", "lunhserve", TABLE_SERVE, active=False),
        figure("childtablee", TABLE_SEAT, "#ff8fab", active=False, yaw=180, clip="Sitting"),
        tray("DropLTeray", TABLE_TOP),
    ]


def mother_hands():
    """What the mother carries: children of her body, shown while she holds them."""
    return [
        tray("PlayerHandLunchTry", [0, 1.05, 0.5], held=in_both_hands(TRAY_IN_HANDS)),
        tray("PlayerLunchTry", [0, 1.05, 0.5], held=in_both_hands(TRAY_IN_HANDS)),
        # Its belly on her forearms.
        person("PetDogPlayerHand", "Dog", [0, 1.0, 0.35], clip="Carried", active=False,
               held=in_both_hands(offset=(0, 0.03, -0.05))),
    ]


def props():
    """Objects outside the level objects (under Props), shown and hidden by the steps."""
    return [
        cut_scene("timelinecutscene", CUT_SCENE_SPOT, "ParkSurprise", 15, [4, 2.5, -4], [20, -45, 0], [
            figure("Son", [1.2, 0.7, 1.2], "#4361ee", yaw=-135), figure("Daughter", [-1.2, 0.7, 1.2], "#ff8fab", yaw=135),
            person("Dog", "Dog", [0, 0, 1.2], clip="Walk"),
            mom([0, 0.9, 0], clip="Talking")]),
    ]


def mother_parameters():
    """Bool parameters of the walking character's animator that these levels use."""
    return ["WashDish", "PickDish", "PlaceFoodServe"]


def levels():
    """Children of each level object, by level index."""
    return {4: level4(), 5: level5(), 6: level6(), 7: level7()}


def _paths(level, children, under=""):
    out = {}
    for child in children:
        path = f"{under}/{child['name']}" if under else f"Levels/Level{level}/{child['name']}"
        out[child["name"]] = path
        out.update(_paths(level, child.get("children", []), path))
    return out


# Objects of the level objects and Props that the handlers switch.
FIELDS = {
    4: ["Level5TriggerPoint1", "Level5TriggerPoint2", "Level5TriggerPoint3", "Level5TriggerPoint4",
        "Level5TriggerPoint5", "Level5TriggerPoint6", "Level5FootSetp1", "Level5FootSetp2", "Level5FootSetp3",
        "Level5FootSetp4", "FirePot", "ChildDummyPick", "ChildDummyDrop", "ChildTableDummy", "DropLunchTeray"],
    5: ["Level6TriggerPoint1", "Level6TriggerPoint2", "Level6TriggerPoint3", "Level6TriggerPoint4",
        "Level6TriggerPoint5", "Level6TriggerPoint6", "Level6FootSetp1", "Level6FootSetp2", "Level6FootSetp3",
        "Level6FootSetp4"],
    6: ["Level7TriggerPoint1", "Level7TriggerPoint2", "Level7TriggerPoint3", "Level7TriggerPoint4",
        "Level7FootSetp1", "Level7FootSetp2", "DummyKidsHomeWork", "CutSceneHomeWork", "KidsWatchTv",
        "CutSceneWatchTv"],
    7: ["leveltrigger1", "leveltrigger2", "leveltrigger3", "leveltrigger4", "footsteps1", "footsteps2",
        "footsteps3", "footsteps4", "FirePt", "ChildDummy", "childtablee", "DropLTeray"],
}
PROP_FIELDS = ["timelinecutscene"]
HAND_FIELDS = ["PlayerHandLunchTry", "PlayerLunchTry", "PetDogPlayerHand"]


def refs():
    """PlayerHandler field -> object path."""
    out = {}
    for level, children in levels().items():
        paths = _paths(level, children)
        for name in FIELDS[level]:
            out[name] = paths[name]
    for name in PROP_FIELDS:
        out[name] = f"Props/{name}"
    for name in HAND_FIELDS:
        out[name] = f"Mother/MotherBody/{name}"
    return out
