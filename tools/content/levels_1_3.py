"""Content of the level objects of level indices 1 to 3: markers, footstep guides and props,
and the PlayerHandler references that name them."""
import town_dressing
import world_objects
from scene_kit import AVATAR_BY_COLOUR, comp, footsteps, in_both_hands, in_hand, loop_sound, obj, person, trigger  # noqa: F401  (the level writers use these)

GROUND = 1.0   # top of the house's ground-floor slab
UPPER = 6.2    # top of the upper floor
CAR_SIZE = (8, 3, 8)   # markers reached by car are wide enough to drive into


def destination():
    """The arrow's destination at the end of a drive: shown with the marker it stands in."""
    return obj("Destination", tag="Dir", pos=[0, 4, 0], scale=[0.4, 8, 0.4], shape="cylinder", color="#06d6a0aa")


def drive_end(name, tag, pos, active=False):
    marker = trigger(name, tag, pos, size=CAR_SIZE, active=active)
    marker["children"].append(destination())
    return marker


def car_model(name, pos, yaw, color, active=True):
    """A car to look at (no body, no controller)."""
    kind = "Wagon"  # the car on display is the one the mother buys
    wheels = [obj(n, pos=[x, town_dressing.WHEEL_RADIUS, z], components=[town_dressing.wheel_model()])
              for n, x, z in town_dressing.wheel_spots(kind)]
    return obj(name, pos=pos, rot=[0, yaw, 0], active=active, children=town_dressing.car_body(kind, color) + wheels)


def figure(name, pos, color, active=True, clip="HumanoidIdle", yaw=0):
    """Someone of the cast; `pos` is where the middle of a child's figure stands (0.7 above its feet)."""
    x, y, z = pos
    return person(name, AVATAR_BY_COLOUR.get(color, "Manager"), [x, y - 0.7, z], yaw=yaw, clip=clip, active=active)


def held(prop):
    return comp("ModelRenderer", model=prop)


def mother_hands():
    """What the mother carries: children of her body, shown while she holds them."""
    return [
        # The props' models have their origins where a hand holds them; their own places are
        # where they stay when no pose is worked out (a headless run).
        obj("PlayerHandTrolly", active=False, pos=[0, 0.95, 0.45], components=[
            held("Trolley"), in_both_hands(offset=(0, -0.03, 0.04))], children=[
            obj("TrollyItem", active=False, pos=[0, -0.13, 0.55], scale=[0.5, 0.3, 0.6], shape="box", color="#f77f00"),
        ]),
        obj("PlayerHandVacume", active=False, pos=[-0.25, 0.85, 0.4], components=[
            held("Vacuum"), in_hand(offset=(0, -0.03, 0.03), upright=True), loop_sound("vacuum-motor", 2, volume=0.5)]),
        obj("PlayerHandTrash", active=False, pos=[0.4, 0.6, 0.2], scale=[0.5, 0.6, 0.5],
            shape="sphere", color="#212529"),
        # The bundle's long side along the fingers, across the palm.
        obj("CashHand", active=False, pos=[-0.26, 0.72, 0.04], components=[
            held("Cash"), in_hand(offset=(0.02, 0.06, 0), rotation=(0, 0, 90))]),
    ]


def props():
    """Objects outside the level objects (under Props), shown and hidden by the steps."""
    return [
        # The vacuum mini-game's trash pieces are added to this parent (world positions: it sits at the origin).
        obj("garbageObjects", active=False, children=world_objects.trash_pieces()),
        # Where the bought car appears, heading for home.
        obj("NewCarStartPosition", pos=[-163, 0.1, 50], rot=[0, 20, 0]),
    ]


def mother_parameters():
    """Bool parameters of the walking character's animator that these levels use."""
    return ["ShopingCart", "WashDish", "Vacume", "PickDish"]


def level1():
    """The school run and the grocery store."""
    g, u = GROUND, UPPER
    return [
        # In the house: back to the kitchen, then the boy, the girl and the mother in turn.
        trigger("Level2TriggerPoint1", "Kitchen", [-104.5, g, 258.2]),
        footsteps("Level2FootSetp1", [-104.2, g + 0.02, 256.6], yaw=0),
        trigger("Level2TriggerPoint2", "BoyCloth", [-101.5, u, 251.8], active=False),
        trigger("Level2TriggerPoint4", "GirlCloth", [-101.5, u, 251.8], active=False),
        footsteps("Level2FootSetp2", [-92, g + 0.02, 250.5], yaw=90, active=False),
        trigger("Level2TriggerPoint3", "BoyCar", [-83, g, 257.5], active=False),
        trigger("Level2TriggerPoint5", "GirlCar", [-96, g, 260.2], active=False),
        footsteps("Level2FootSetp3", [-88, u + 0.02, 249.5], yaw=90, active=False),
        trigger("Level2TriggerPoint6", "CarActive", [-80, g, 257.8], active=False),
        footsteps("Level2FootSetp5", [-90, u + 0.02, 250.5], yaw=90, active=False),
        obj("ChildSetting", children=[
            figure("SeatedBoy", [-101.5, g + 0.6, 255.3], "#4361ee", clip="Sitting"),
            figure("SeatedGirl", [-101.5, g + 0.6, 257.7], "#ff8fab", clip="Sitting"),
        ]),
        # The drive: school gate, grocery store, home.
        drive_end("Level2TriggerChildDrop", "ChildDrop", [-45, 0, 160]),
        figure("SchoolDummyChild", [-45, 0.7, 157.5], "#4361ee", active=False),
        drive_end("ShopingMallTrigger", "ShopingDrop", [-190, 0, 384]),
        drive_end("HomeTrigger", "Home", [-72.5, 0, 254.9]),
        # Inside the store: trolley, goods, check-out.
        obj("DummyTrolly", pos=[-196, 0.5, 395.5], scale=[0.8, 0.9, 1.2], shape="box", color="#adb5bd"),
        trigger("TrollerTrigger", "Trolly", [-196, 0, 394.2], active=False),
        footsteps("Level2FootSetp6", [-197.2, 0.02, 392.6], yaw=40, active=False),
        trigger("PurchaseItemTrigger", "ItemPick", [-203, 0, 401], active=False),
        footsteps("Level2FootSetp7", [-199.5, 0.02, 397.8], yaw=-45, active=False),
        obj("GroceryShelf", pos=[-203, 1, 403], scale=[6, 2, 0.8], shape="box", color="#ffbe0b"),
        trigger("ShopingOutTrigger", "ShopingOut", [-190, 0, 397], active=False),
        footsteps("Level2FootSetp8", [-196.5, 0.02, 399.5], yaw=100, active=False),
        obj("CheckOutCounter", pos=[-190, 0.5, 399], scale=[2.5, 1, 0.8], shape="box", color="#6d597a"),
    ]


def level2():
    """The house chores."""
    g, u = GROUND, UPPER
    return [
        trigger("Level3TriggerPoint1", "MotherCloth", [-101, u, 262]),
        footsteps("Level3FootSetp1", [-98.5, u + 0.02, 260], yaw=-60),
        # Where she changes: the house's own wardrobe stands in this place.
        obj("Wardrobe", pos=[-102, u + 1.2, 264], scale=[2, 2.4, 0.8]),
        # The dishes: dirty in the sink, washed at the sink, clean on the counter.
        trigger("Level3TriggerPoint2", "WashDish", [-105.2, g, 260.2], active=False),
        footsteps("Level3FootSetp2", [-95, g + 0.02, 259], yaw=-90, active=False),
        obj("SinkWashDish", pos=[-107.9, g + 1.1, 259.6], scale=[0.6, 0.15, 0.6], shape="box", color="#ced4da"),
        # The plate being washed: the tap runs while it is shown.
        obj("plateObject", active=False, pos=[-107.6, g + 1.15, 259.6], scale=[0.4, 0.04, 0.4], shape="cylinder",
            color="#f8f9fa", components=[loop_sound("sink-water", 3)]),
        obj("PlayerHandDish", active=False, pos=[-107.2, g + 1.2, 259.6], scale=[0.35, 0.04, 0.35],
            shape="cylinder", color="#f8f9fa"),
        obj("DummyWashDish", active=False, pos=[-106.8, g + 1.08, 257.4], scale=[0.6, 0.15, 0.6], shape="box",
            color="#f8f9fa"),
        # The vacuum cleaner parked in the lounge.
        trigger("Level3TriggerPoint3", "VacumePick", [-88.5, g, 260.2], active=False),
        footsteps("Level3FootSetp3", [-98, g + 0.02, 259], yaw=90, active=False),
        obj("DummyVacumeclener", pos=[-88, g + 0.5, 262.5], scale=[0.3, 1.0, 0.3], shape="cylinder", color="#7209b7"),
        # The trash bag in the kitchen corner, and the bin outside.
        trigger("Level3TriggerPoint4", "TrashPick", [-106.5, g, 263], active=False),
        footsteps("Level3FootSetp4", [-99, g + 0.02, 261], yaw=-70, active=False),
        obj("PickDummyTrash", pos=[-108.2, g + 0.3, 263.5], scale=[0.5, 0.6, 0.5], shape="sphere", color="#212529"),
        trigger("Level3TriggerPoint5", "TrashDrop", [-71, 0, 262], active=False),
        footsteps("Level3FootSetp5", [-85, g + 0.02, 260], yaw=90, active=False),
        obj("TrashBin", pos=[-70, 0.6, 263.8], scale=[0.8, 1.2, 0.8], shape="cylinder", color="#2b9348"),
        obj("DropDummyTrash", active=False, pos=[-70.8, 0.3, 262.6], scale=[0.5, 0.6, 0.5], shape="sphere",
            color="#212529"),
    ]


def level3():
    """Buying the new car at the dealer."""
    g = GROUND
    return [
        trigger("Level4TriggerPoint1", "CarActive", [-80, g, 257.8]),
        footsteps("Level4FootSetp1", [-85, g + 0.02, 255.5], yaw=60),
        drive_end("Level4TriggerPoint2", "ShopingDrop", [-155, 0, 47]),
        # The dealer's forecourt: the manager, the display car, the ATM next door.
        figure("DealerManager", [-163.9, 0.7, 46], "#264653", clip="Talking", yaw=240),
        trigger("Level4TriggerPoint3", "ManagerTalk", [-166.4, 0, 40.2], active=False),
        footsteps("Level4FootSetp2", [-165.6, 0.02, 41], yaw=243, active=False),
        footsteps("Level4FootSetp3", [-160, 0.02, 38], yaw=120, active=False),
        trigger("Level4TriggerPoint4", "AtmCash", [-158, 0, 34], active=False),
        obj("AtmMachine", pos=[-157, 1, 32.6], scale=[1, 2, 0.6], shape="box", color="#457b9d"),
        footsteps("Level4FootSetp4", [-164, 0.02, 39.5], yaw=-60, active=False),
        trigger("Level4TriggerPoint5", "CarBuy", [-172, 0, 45], active=False),
        car_model("DummyOffCar", [-172, 0.1, 41.5], 90, "#ffd60a"),
        drive_end("Level4TriggerPoint6", "Home", [-72.5, 0, 254.9]),
    ]


def levels():
    """Children of each level object, by level index."""
    return {1: level1(), 2: level2(), 3: level3()}


def _paths(level, objects):
    return {o["name"]: f"Levels/Level{level}/{o['name']}" for o in objects}


REFS_1 = ["Level2TriggerPoint1", "Level2TriggerPoint2", "Level2TriggerPoint3", "Level2TriggerPoint4",
          "Level2TriggerPoint5", "Level2TriggerPoint6", "Level2TriggerChildDrop", "ShopingMallTrigger",
          "TrollerTrigger", "PurchaseItemTrigger", "ShopingOutTrigger", "HomeTrigger", "Level2FootSetp1",
          "Level2FootSetp2", "Level2FootSetp3", "Level2FootSetp5", "Level2FootSetp6", "Level2FootSetp7",
          "Level2FootSetp8", "ChildSetting", "SchoolDummyChild", "DummyTrolly"]
REFS_2 = ["Level3TriggerPoint1", "Level3TriggerPoint2", "Level3TriggerPoint3", "Level3TriggerPoint4",
          "Level3TriggerPoint5", "Level3FootSetp1", "Level3FootSetp2", "Level3FootSetp3", "Level3FootSetp4",
          "Level3FootSetp5", "DummyWashDish", "SinkWashDish", "PlayerHandDish", "plateObject", "DummyVacumeclener",
          "PickDummyTrash", "DropDummyTrash"]
REFS_3 = ["Level4TriggerPoint1", "Level4TriggerPoint2", "Level4TriggerPoint3", "Level4TriggerPoint4",
          "Level4TriggerPoint5", "Level4TriggerPoint6", "Level4FootSetp1", "Level4FootSetp2", "Level4FootSetp3",
          "Level4FootSetp4", "DummyOffCar"]


def refs():
    """PlayerHandler field -> object path."""
    out = {}
    for level, make, names in ((1, level1, REFS_1), (2, level2, REFS_2), (3, level3, REFS_3)):
        paths = _paths(level, make())
        out.update({n: paths[n] for n in names})
    out.update({
        "PlayerHandTrolly": "Mother/MotherBody/PlayerHandTrolly",
        "TrollyItem": "Mother/MotherBody/PlayerHandTrolly/TrollyItem",
        "PlayerHandVacume": "Mother/MotherBody/PlayerHandVacume",
        "PlayerHandTrash": "Mother/MotherBody/PlayerHandTrash",
        "CashHand": "Mother/MotherBody/CashHand",
        "garbageObjects": "Props/garbageObjects",
        "NewCarStartPosition": "Props/NewCarStartPosition",
    })
    return out
