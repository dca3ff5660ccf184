"""Writes content/scenes/gameplay.json: the town, the house, the family, the cars, the cameras,
the HUD and the fourteen level objects of the gameplay scene."""
import os

import camera_framing
import cut_scenes
import feedback
import house_furniture
import levels_1_3
import levels_4_7
import levels_8_13
import props as scene_props
import town_dressing
import world_objects
from settings_panel import settings_panel
from scene_kit import CONTENT, bind, button, comp, footsteps, in_both_hands, in_hand, label, obj, panel, person, rect, stretch, trigger, write_scene


GROUND_FLOOR = 1.0   # top of the house's ground-floor slab
UPPER_FLOOR = 6.2    # top of the upper floor (bedrooms and the wash room)

# Bool parameters of the walking character's animator, as the task steps name them.
MOTHER_PARAMETERS = ["Bursh", "WakeUpInstruction", "WashDish", "PickDish", "PlaceFoodServe", "ShopingCart",
                     "Vacume", "Walk"]


def mother_parameters():
    names = list(MOTHER_PARAMETERS)
    for group in GROUPS:
        names += [p for p in group.mother_parameters() if p not in names]
    return names


def room_box(name, pos, size, color):
    return obj(name, pos=pos, scale=list(size), shape="box", color=color,
               components=[comp("Collider", size=[1, 1, 1])])


def solid(name, pos, size):
    """A solid box the eye does not see: a model draws what stands there (house_furniture.py)."""
    return obj(name, pos=pos, scale=list(size), components=[comp("Collider", size=[1, 1, 1])])


STAIR_STEPS = 13      # 0.4 rise each, ground floor to upper floor
STAIR_RUN = 0.6
STAIR_BOTTOM_X = -86.0  # the stairs climb westwards along the south wall
DOOR_Z = (253.5, 256.5)  # the front door in the east wall, facing the drive


def stairs():
    rise = (UPPER_FLOOR - GROUND_FLOOR) / STAIR_STEPS
    steps = []
    for i in range(STAIR_STEPS):
        top = GROUND_FLOOR + rise * (i + 1)
        steps.append(room_box(f"Step{i}", [STAIR_BOTTOM_X - STAIR_RUN * (i + 0.5), (GROUND_FLOOR + top) / 2, 246.3],
                              (STAIR_RUN, top - GROUND_FLOOR, 2.2), "#8d6e63"))
    # A waist-high rail along the open side, from the second step to the top: it keeps the
    # walker on the stairs and lets the camera look over it (and through its posts).
    for i in range(1, STAIR_STEPS):
        top = GROUND_FLOOR + rise * (i + 1)
        steps.append(solid(f"Rail{i}", [STAIR_BOTTOM_X - STAIR_RUN * (i + 0.5), top + 0.55, 247.45],
                           (STAIR_RUN, 1.1, 0.1)))
    return obj("Stairs", children=steps)


def porch():
    # Three steps down from the ground floor (y 1) to the drive (y 0), in front of the door.
    rise = GROUND_FLOOR / 3
    return obj("Porch", children=[
        room_box(f"PorchStep{j}", [-84 + 0.5 * (j + 0.5), (GROUND_FLOOR - rise * j) / 2, sum(DOOR_Z) / 2],
                 (0.5, GROUND_FLOOR - rise * j, DOOR_Z[1] - DOOR_Z[0]), "#b08968")
        for j in range(3)])


def house():
    walls = "#e9dcc9"
    stair_top_x = STAIR_BOTTOM_X - STAIR_RUN * STAIR_STEPS
    door_len = (DOOR_Z[0] - 245, 265 - DOOR_Z[1])
    parts = [
        # The house stands west of x = -84; the cars park outside it, on the drive.
        # The slabs in the colour of their boards (house_furniture.py lays the boards and tiles on them).
        room_box("GroundSlab", [-97, GROUND_FLOOR - 0.5, 255], (26, 1, 20), house_furniture.GROUND_BOARDS[0]),
        # The upper floor leaves an opening over the stairs.
        room_box("UpperSlab", [(-110 + stair_top_x) / 2, UPPER_FLOOR - 0.4, 255], (stair_top_x + 110, 0.8, 20),
                 house_furniture.UPPER_BOARDS[0]),
        # The opening runs a metre north of the stairs, so there is headroom all the way up.
        room_box("UpperSlabEast", [(stair_top_x - 84) / 2, UPPER_FLOOR - 0.4, 256.7], (-84 - stair_top_x, 0.8, 16.6),
                 house_furniture.UPPER_BOARDS[0]),
        room_box("WallNorth", [-97, 4.5, 265], (26, 9, 0.4), walls),
        room_box("WallSouth", [-97, 4.5, 245], (26, 9, 0.4), walls),
        room_box("WallWest", [-110, 4.5, 255], (0.4, 9, 20), walls),
        room_box("WallEastSouth", [-84, 4.5, 245 + door_len[0] / 2], (0.4, 9, door_len[0]), walls),
        room_box("WallEastNorth", [-84, 4.5, 265 - door_len[1] / 2], (0.4, 9, door_len[1]), walls),
        room_box("DoorLintel", [-84, 6.25, sum(DOOR_Z) / 2], (0.4, 5.5, DOOR_Z[1] - DOOR_Z[0]), walls),
        stairs(),
        porch(),
    ] + house_furniture.furnishings()
    return obj("House", children=parts)


def town():
    road = "#495057"
    return obj("Town", children=[
        obj("Ground", pos=[0, -0.5, 250], scale=[700, 1, 700], shape="box", color="#90a955",
            components=[comp("Collider", size=[1, 1, 1])]),
        obj("MainRoad", pos=[-75, 0.01, 250], scale=[10, 0.02, 420], shape="box", color=road),
        obj("EastRoad", pos=[80, 0.01, 253], scale=[320, 0.02, 10], shape="box", color=road),
        obj("Park", pos=[-102, 0.02, 131], scale=[40, 0.04, 30], shape="box", color="#52b788"),
    ] + town_dressing.dressing())


# How many outfits each avatar's model has (Outfit0, Outfit1, ...); a number past them shows the
# day clothes.
MODEL_OUTFITS = {"PlayerMother": 4, "PlayerBoy": 5, "PlayerGirl": 5}


def model(avatar, outfit=0):
    return comp("ModelRenderer", model=avatar, outfit=outfit if outfit < MODEL_OUTFITS.get(avatar, 1) else 0)


def body_model(name, avatar, count):
    """A body model with numbered outfit children, each the avatar's body in those clothes, posed by
    the walker's animator; the night clothes (outfit 3) shown at first."""
    kids = [obj(f"Outfit{i}", active=(i == 3), components=[model(avatar, i)]) for i in range(count)]
    return obj(name, children=kids)


def mother():
    return obj("Mother", tag="Player", pos=[-96, UPPER_FLOOR, 258], rot=[0, 180, 0], children=[
        body_model("BoyBody", "PlayerBoy", 5),
        body_model("MotherBody", "PlayerMother", 5),
        body_model("GirlBody", "PlayerGirl", 5),
    ], components=[
        comp("Collider", shape=2, radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("Rigidbody", isKinematic=False),
        comp("CharacterMotor", controls="HUD/PlayerControl"),
        comp("Footsteps"),
        mother_animator(),
        comp("PlayerBody"),
    ])


# The bools the steps set that are clips of the same name: each plays from standing and gives
# way to standing when cleared (one at a time: a second waits for the first to end).
MOTHER_CLIP_PARAMETERS = ["Bursh", "WakeUpInstruction", "WashDish", "PickDish", "PlaceFoodServe", "ShopingCart",
                          "Vacume"]


def mother_animator():
    clips = MOTHER_CLIP_PARAMETERS
    transitions = [f"HumanoidIdle:{c}=true->{c}" for c in clips] + [f"{c}:{c}=false->HumanoidIdle" for c in clips]
    return comp("Animator", parameters=[f"{p}=false" for p in mother_parameters()], states=["HumanoidIdle"] + clips,
                transitions=transitions, defaultState="HumanoidIdle", walkClip="Walk", walkSpeed=4.0)  # the walker's full-stick speed


def hide_other_bodies(mother_obj):
    # The mother's own body shows; the boy and girl bodies wait for their turn.
    mother_obj["children"][0]["active"] = False
    mother_obj["children"][2]["active"] = False
    return mother_obj


def child(name, pos, avatar):
    """A child asleep in its night clothes on the bed whose top is at `pos`."""
    return obj(name, pos=pos, rot=[0, 180, 0], components=[
        comp("Animator", states=["Sleeping", "Getting Up:3", "Standing"], transitions=["Getting Up->Standing"],
             defaultState="Sleeping"),
        model(avatar, 1),
    ])


# The body each of the family's cars has: the first one, then the one bought at the dealer.
CAR_KINDS = {"PlayerCar": "Hatchback", "PlayerNewCar": "Wagon"}


def car(name, pos, yaw, color, active=True):
    extra_children, extra_components = world_objects.car_parts(name)
    kind = CAR_KINDS[name]
    return obj(name, tag="Player", pos=pos, rot=[0, yaw, 0], active=active,
               children=town_dressing.car_body(kind, color, see_through=True) + extra_children + scene_props.car_wheels(kind), components=[
        comp("Collider", size=[1.9, 1.5, 4.2], center=[0, 0.8, 0]),
        comp("Rigidbody", isKinematic=False, mass=1200),
        comp("VehicleController", enabled=False, controls="HUD/DriveCanvas"),
        comp("PlayerBody"),
    ] + extra_components + scene_props.car_components())


def drive_canvas():
    """The kit's driving controls: pedals always, and arrow buttons or a steering wheel."""
    root = "HUD/DriveCanvas"
    return obj("DriveCanvas", active=False, components=[
        stretch(),
        comp("DrivingControls", buttonsGroup=f"{root}/ButtonsGroup", wheelGroup=f"{root}/WheelGroup",
             accelerate=f"{root}/Accelerate", brake=f"{root}/Brake",
             left=f"{root}/ButtonsGroup/SteerLeft", right=f"{root}/ButtonsGroup/SteerRight"),
    ], children=[
        button("Accelerate", "Go", None, anchor=(1, 0), pos=(-120, 120), size=(140, 140)),
        button("Brake", "Stop", None, anchor=(1, 0), pos=(-290, 100), size=(120, 120)),
        obj("ButtonsGroup", components=[stretch()], children=[
            # Left-hand controls stand above the custom banner's bottom-left rectangle.
            button("SteerLeft", "<", None, anchor=(0, 0), pos=(110, 610), size=(120, 120)),
            button("SteerRight", ">", None, anchor=(0, 0), pos=(260, 610), size=(120, 120)),
        ]),
        obj("WheelGroup", active=False, components=[stretch()], children=[
            obj("SteeringWheel", components=[rect((0, 0), (200, 700), (300, 300)), comp("Image", color="#ffffffa0"),
                                             comp("SteeringWheel")],
                children=[label("Caption", "Steer", size=[300, 300], font=28)]),
        ]),
    ])


def cameras():
    def cam(name, pos, rot, active=False, depth=1, extra=None):
        comps = [comp("Camera", depth=depth)] + (extra or [])
        return obj(name, pos=pos, rot=rot, active=active, components=comps)
    return obj("Cameras", children=[
        cam("PlayerCamera", [-96, UPPER_FLOOR + 3, 264], [20, 180, 0], active=True, depth=0,
            extra=[comp("FollowCamera", target="Mother", distance=5, height=2.5, followHeading=False)]),
        cam("DriveCamera", [-79.8, 4, 246], [15, 0, 0], depth=0,
            extra=[comp("FollowCamera", target="Cars/PlayerCar", distance=8, height=3.5)]),
        cam("MotherCameraView", [-164, 1.8, 44], [5, 240, 0]),
        cam("WashRoomCamera", [-100.5, UPPER_FLOOR + 1.8, 250.9], [10, -90, 0]),
        cam("ChildRoomCamera", [-86.7, UPPER_FLOOR + 2.5, 256], [25, 0, 0]),
        cam("KitchenCamera", [-103, GROUND_FLOOR + 2.2, 258.7], [20, -90, 0]),
        cam("KitchenCameraFocus", [-105.5, GROUND_FLOOR + 2, 259.6], [25, -90, 0]),
        cam("KitchenLunchCamera", [-103, GROUND_FLOOR + 2.4, 257], [25, -90, 0]),
        cam("KitchnCamera", [-102.5, GROUND_FLOOR + 2.2, 259], [20, -100, 0]),
    ])


def level0():
    """Level index 0: the morning routine."""
    up, down = UPPER_FLOOR, GROUND_FLOOR
    return obj("Level0", active=False, children=[
        trigger("TriggerPoint1", "WashRoom", [-101.5, up, 250.9]),
        trigger("TriggerPoint2", "Child", [-87, up, 258], active=False),
        trigger("TriggerPoint3", "Baking", [-105.2, down, 258.7], active=False),
        trigger("TriggerPoint4", "FoodServe", [-101.5, down, 255], active=False),
        footsteps("Level1FootSetp1", [-98.5, up + 0.02, 254], yaw=-120),
        footsteps("Level1FootSetp2", [-92, up + 0.02, 256], yaw=60, active=False),
        footsteps("Level1FootSetp3", [-95, down + 0.02, 257], yaw=-90, active=False),
        footsteps("Level1FootSetp4", [-103, down + 0.02, 256.5], yaw=110, active=False),
        # The children asleep in their beds; the other levels have their own figures.
        child("Child", [-88, UPPER_FLOOR + 0.6, 260.5], "PlayerBoy"),
        child("Girl", [-85.5, UPPER_FLOOR + 0.6, 260.5], "PlayerGirl"),
        cut_scenes.children_get_up([-88, UPPER_FLOOR + 0.6, 260.5], [-85.5, UPPER_FLOOR + 0.6, 260.5]),
    ])


GROUPS = [levels_1_3, levels_4_7, levels_8_13]
LEVEL_SOURCES = GROUPS + [world_objects]


def other_levels():
    children = {}
    for group in LEVEL_SOURCES:
        for index, kids in group.levels().items():
            children.setdefault(index, []).extend(kids)
    return [obj(f"Level{i}", active=False, children=children.get(i, [])) for i in range(1, 14)]


# Where the mother stands as each level begins.
STARTS = [
    ([-96, UPPER_FLOOR, 258], 180),   # 0: in her bedroom
    ([-104, GROUND_FLOOR, 255], 90),  # 1: downstairs, near the kitchen
    ([-96, UPPER_FLOOR, 258], 180),
    ([-90, GROUND_FLOOR, 252], 90),
    ([-90, GROUND_FLOOR, 252], 90),
    ([-90, GROUND_FLOOR, 252], 90),
    ([-96, 0.04, 131], 90),           # 6: at the park, by the car
    ([-96, GROUND_FLOOR, 260], 0),
    ([-96, GROUND_FLOOR, 260], 0),
    ([-96, UPPER_FLOOR, 258], 180),
    ([-104, GROUND_FLOOR, 257], 90),
    ([-90, GROUND_FLOOR, 252], 90),
    ([-96, GROUND_FLOOR, 260], 0),
    ([-96, UPPER_FLOOR, 258], 180),
]

OPENINGS = [
    "Good Morning Mom! Go to the Wash Room and Brush Your Teeth",
    "Breakfast is done! Get the children ready and drive them to school",
    "Time for the house chores: change your clothes and clean the house",
    "You saved enough money! Go and buy a new car",
    "Cook lunch and pick the children up from school",
    "Buy a dog at the pet shop and take the family to the park",
    "Help the children with their homework",
    "Cook dinner for the family",
    "Get the children ready for bed",
    "Your child is sick: take her to the doctor",
    "Serve the food and look after your child",
    "Go to the pharmacy and buy the medicine",
    "Give your child the medicine",
    "A long day! Time for the mother to sleep",
]

# Seconds allowed per row (level index modulo 10): generous for walking and driving.
TIMES = [420, 600, 600, 600, 600, 600, 480, 540, 540, 600]


def start_markers():
    return obj("StartPositions", children=[
        obj(f"Start{i}", pos=p, rot=[0, yaw, 0]) for i, (p, yaw) in enumerate(STARTS)])


def game_manager():
    handler = comp(
        "PlayerHandler",
        Mother="Mother", BoyBodyTransform="Mother/BoyBody", MotherBodyTransform="Mother/MotherBody",
        GirlBodyTransform="Mother/GirlBody", PlayerMother="MotherAvatar", PlayerBoy="BoyAvatar", PlayerGirl="GirlAvatar",
        PlayerControl="HUD/PlayerControl", PlayerCamera="Cameras/PlayerCamera", DriveCanvas="HUD/DriveCanvas",
        DriveCamera="Cameras/DriveCamera", MotherCameraView="Cameras/MotherCameraView",
        WashRoomCamera="Cameras/WashRoomCamera", ChildRoomCamera="Cameras/ChildRoomCamera",
        KitchenCamera="Cameras/KitchenCamera", KitchenCameraFocus="Cameras/KitchenCameraFocus",
        KitchenLunchCamera="Cameras/KitchenLunchCamera", KitchnCamera="Cameras/KitchnCamera",
        PlayerCar="Cars/PlayerCar", PlayerNewCar="Cars/PlayerNewCar",
        ProgressBar="HUD/ProgressBar", BurshButton="HUD/BurshButton", BakingButton="HUD/BakingButton",
        TalkButton="HUD/TalkButton", TalkPetShopButton="HUD/TalkPetShopButton", TalkButtonDoctor="HUD/TalkButtonDoctor",
        Canvas="HUD/VacuumCanvas", TotalTrashCount="HUD/VacuumCanvas/TotalTrashCount", FadeImage="HUD/FadeImage",
        Fadedimagecompleted="HUD/TaskDonePanel", TriggerSound="GameManager",
        CameraViewPosition=["Viewpoints/ManagerView", "Viewpoints/MomAtDealerView"],
        CameraViewPositionShop=["Viewpoints/ShopkeeperView", "Viewpoints/MomAtPetShopView"],
        CameraViewHospital=["Viewpoints/DoctorView", "Viewpoints/MomAtHospitalView"],
        TriggerPoint1="Levels/Level0/TriggerPoint1", TriggerPoint2="Levels/Level0/TriggerPoint2",
        TriggerPoint3="Levels/Level0/TriggerPoint3", TriggerPoint4="Levels/Level0/TriggerPoint4",
        Level1FootSetp1="Levels/Level0/Level1FootSetp1", Level1FootSetp2="Levels/Level0/Level1FootSetp2",
        Level1FootSetp3="Levels/Level0/Level1FootSetp3", Level1FootSetp4="Levels/Level0/Level1FootSetp4",
        Child="Levels/Level0/Child", Girl="Levels/Level0/Girl", PlayerBursh="Mother/MotherBody/Toothbrush",
        BackingAssest="Props/BackingAssest", PlayerHandTray="Mother/MotherBody/PlayerHandTray",
        DummyTableTray="Props/DummyTableTray", ChildPlayerHand="Mother/MotherBody/ChildPlayerHand",
        ChildrenGetUp="Levels/Level0/ChildrenGetUp",
    )
    for group in GROUPS:
        handler.update(group.refs())
    manager = comp(
        "Level_Manager", Levels=[f"Levels/Level{i}" for i in range(14)],
        StartPosition=[f"StartPositions/Start{i}" for i in range(14)], DialoughText=OPENINGS, Mother="Mother",
        CompletePenal="HUD/CompletePenal", FailPenal="HUD/FailPenal", Instruction="HUD/DialogBar",
        TextNote="HUD/InstructionPanel/TextNote", textnote="HUD/TaskDonePanel/textnote")
    timer = comp("TimeController", timecounterText="HUD/TimerLabel", timeToCompleteLevels=TIMES,
                 FailPenal="HUD/FailPenal")
    return obj("GameManager", components=[manager, handler, timer,
                                          comp("AudioSource", clip="task-chime", clipLength=0.6)])


def pause_settings_panel():
    path = "HUD/Settings_Penal"
    driving = ([bind("HUD", "DrivingControlChoice", "UseButtons")],
               [bind("HUD", "DrivingControlChoice", "UseSteeringWheel")])
    settings, component = settings_panel(
        "Settings_Penal", path, [bind(path, "SettingsPanel", "Hide")], driving)
    component.update(ButtonsOption=path + "/btn", WheelOption=path + "/steering")
    return settings


def hud():
    gm = "GameManager"
    cmd = lambda name: [bind("HUD", "Game_Play", "OnClickFunction", name)]
    return obj("HUD", components=[stretch(), comp("Canvas"), comp("Game_Play", Pause_Penal="HUD/Pause_Penal",
               ActionPerformButton="HUD/ActionPerformButton", PlayBtn="HUD/StartPenal/PlayBtn",
               StartPenal="HUD/StartPenal", Settings_Penal="HUD/Settings_Penal"),
               comp("AudioSource", clip="click", clipLength=0.15), comp("DrivingControlChoice")], children=[
        label("TimerLabel", " 0: 0", anchor=(1, 1), pos=(-110, -50), size=(180, 60), font=36),
        obj("DialogBar", components=[rect((0.5, 1), (0, -140), (1100, 80)), comp("Image", color="#00000088"),
                                     comp("Dialough", DlgBar_Text="HUD/DialogBar/DlgText")],
            children=[label("DlgText", "", size=(1080, 70), font=26)]),
        obj("InstructionPanel", active=False, components=[rect((0.5, 1), (0, -230), (1000, 90)),
                                                           comp("Image", color="#1d3557cc")],
            children=[label("TextNote", "", size=(980, 80), font=26)]),
        button("ActionPerformButton", "Action", [bind("HUD", "Game_Play", "ActionPerform")], anchor=(1, 0),
               pos=(-150, 220), size=(200, 200), color="#ffb703", active=False),
        button("PauseButton", "II", cmd("Pause"), anchor=(0, 1), pos=(60, -50), size=(80, 80)),
        button("HornButton", "Horn", cmd("Horn"), anchor=(1, 0), pos=(-380, 90), size=(120, 80), active=False),
        # The task buttons sit above the standard banner's place at the bottom centre.
        button("BurshButton", "Brush", None, anchor=(0.5, 0), pos=(0, 200), size=(240, 120), color="#8ecae6",
               active=False, down=[bind(gm, "PlayerHandler", "PressDown")], up=[bind(gm, "PlayerHandler", "PressUp")]),
        button("BakingButton", "Bake", [bind(gm, "PlayerHandler", "Backing")], anchor=(0.5, 0), pos=(0, 200),
               size=(240, 120), color="#fb8500", active=False),
        button("TalkButton", "Talk", [bind(gm, "PlayerHandler", "DiscussWithManager")], anchor=(0.5, 0),
               pos=(0, 200), size=(240, 100), active=False),
        button("TalkPetShopButton", "Talk", [bind(gm, "PlayerHandler", "DiscussWithPetShoper")], anchor=(0.5, 0), pos=(0, 200), size=(240, 100), active=False),
        button("TalkButtonDoctor", "Talk", [bind(gm, "PlayerHandler", "DiscussWithDoctor")], anchor=(0.5, 0), pos=(0, 200), size=(240, 100), active=False),
        obj("ProgressBar", active=False, components=[rect((0.5, 0), (0, 310), (500, 30)), comp("Slider")]),
        obj("VacuumCanvas", active=False, components=[rect((0, 1), (140, -140), (240, 80))],
            children=[label("TotalTrashCount", "0", size=(200, 70), font=40)]),
        # The stick stands above the custom banner's bottom-left rectangle.
        obj("PlayerControl", components=[rect((0, 0), (170, 680), (260, 260)), comp("Image", color="#ffffff40"),
                                         comp("WalkingStick", stick="HUD/PlayerControl/Stick", radius=110)],
            children=[obj("Stick", components=[rect(size=(100, 100)), comp("Image", color="#ffffffa0")])]),
        drive_canvas(),
        panel("FadeImage", [], color="#000000", active=False),
        panel("TaskDonePanel", [
            label("textnote", "", pos=(0, 40), size=(900, 120), font=34),
            button("NextTaskButton", "OK", cmd("nexttask"), pos=(0, -90)),
        ], color="#2a9d8fee", active=False, anchor=(0.2, 0.3), anchor_max=(0.8, 0.7)),
        panel("Pause_Penal", [
            label("Title", "Paused", pos=(0, 160), font=48),
            button("PlayBtn", "Resume", cmd("Resume"), pos=(0, 60)),
            button("RestartButton", "Restart", cmd("Restart"), pos=(0, -30)),
            button("HomeButton", "Home", cmd("Home"), pos=(0, -120)),
            button("SettingsButton", "Settings", cmd("Settings"), pos=(0, -210)),
            button("QuitButton", "Quit", cmd("Quit"), pos=(0, -300)),
        ], active=False),
        pause_settings_panel(),
        panel("CompletePenal", [
            label("Title", "Level Complete!", pos=(0, 160), font=48),
            label("Reward", "+450 coins", pos=(0, 90), font=32, color="yellow"),
            button("NextButton", "Next", cmd("Next"), pos=(0, 0)),
            button("RestartButton", "Restart", cmd("Restart"), pos=(0, -90)),
            button("HomeButton", "Home", cmd("Home"), pos=(0, -180)),
        ], color="#264653ee", active=False),
        panel("FailPenal", [
            label("Title", "Time is up!", pos=(0, 140), font=48),
            button("RestartButton", "Restart", cmd("Restart"), pos=(0, 20)),
            button("HomeButton", "Home", cmd("Home"), pos=(0, -70)),
        ], color="#9d0208ee", active=False),
        # Up when the level starts, with the custom banner, until the player presses Play.
        panel("StartPenal", [
            label("Title", "Ready?", pos=(0, 120), font=48),
            button("PlayBtn", "Play", None, pos=(0, -10), size=(320, 110), color="#2a9d8f"),
        ], color="#00000066"),
        obj("LoadingOverlay", components=[stretch(), comp("LoadingManager", LoadingPanel="HUD/LoadingOverlay/LoadingPanel",
                                                          sliderBar="HUD/LoadingOverlay/LoadingPanel/Bar")],
            children=[panel("LoadingPanel", [
                label("Title", "Loading...", pos=(0, 60), font=40),
                obj("Bar", components=[rect((0.5, 0.5), (0, -20), (700, 30)), comp("Slider")]),
            ], color="#000000", active=False)]),
    ] + world_objects.hud())


def props():
    return obj("Props", children=[
        obj("BackingAssest", active=False, pos=[-106.6, GROUND_FLOOR + 1.05, 258.7], scale=[0.6, 0.3, 0.6],
            shape="cylinder", color="#ffb4a2", components=[
                comp("Animator", states=["Baking:4"], stateComplete=[bind("GameManager", "PlayerHandler", "BackingCompleteEvent")]),
            ]),
        obj("DummyTableTray", active=False, pos=[-101.5, GROUND_FLOOR + 0.85, 256.5], scale=[0.8, 0.1, 0.5],
            shape="box", color="#ffe8d6"),
    ] + [p for group in GROUPS for p in group.props()])


def cast():
    """The people who stay at their places all day, facing the conversation viewpoints."""
    return obj("Cast", children=[
        person("Doctor", "Doctor", [240.5, 0, 322], yaw=90, clip="Talking"),
        person("Shopkeeper", "Shopkeeper", [240.5, 0, 255], yaw=90, clip="Talking"),
        person("Cashier", "Cashier", [-192, 0, 399.5], yaw=180),
    ])


def viewpoints():
    return obj("Viewpoints", children=[
        obj("ManagerView", pos=[-166.5, 1.7, 44.5], rot=[5, 60, 0]),
        obj("MomAtDealerView", pos=[-163, 1.7, 40], rot=[5, 240, 0]),
        obj("ShopkeeperView", pos=[243, 1.7, 255], rot=[5, 270, 0]),
        obj("MomAtPetShopView", pos=[238, 1.7, 252], rot=[5, 90, 0]),
        obj("DoctorView", pos=[243, 1.7, 322], rot=[5, 270, 0]),
        obj("MomAtHospitalView", pos=[238, 1.7, 320], rot=[5, 90, 0]),
    ])


def place_sounds():
    """Home music in the house; outdoors (or driving) the town's music, its crowd and birds."""
    root = "PlaceSounds"
    sound = lambda name, clip, seconds, volume: obj(name, components=[
        comp("AudioSource", clip=clip, loop=True, volume=volume, clipLength=seconds)])
    return obj(root, components=[
        comp("PlaceSounds", Mother="Mother", Cars=["Cars/PlayerCar", "Cars/PlayerNewCar"],
             TownMusic=f"{root}/TownMusic", Outdoors=[f"{root}/Crowd", f"{root}/Birds"],
             Overrides=["Levels/Level7/DanceGame/DanceMusic"],
             HouseMin=[-110, -5, 245], HouseMax=[-84, 20, 265]),
    ], children=[sound("TownMusic", "town-music", 16, 0.5), sound("Crowd", "crowd", 4, 0.35),
                 sound("Birds", "birds", 6, 0.35)])


def scene():
    m = hide_other_bodies(mother())
    body = m["children"][1]
    # What the mother carries rides with her body.
    for group in LEVEL_SOURCES:
        body["children"] += getattr(group, "mother_hands", lambda: [])()
    body["children"] += [
        # In the fist, pointing in at her mouth.
        obj("Toothbrush", active=False, pos=[-0.25, 1.3, 0.3], scale=[0.05, 0.05, 0.25], shape="box", color="#00b4d8",
            components=[in_hand(offset=(0.04, 0.05, 0), rotation=(0, 90, 0))]),
        obj("PlayerHandTray", active=False, pos=[0, 1.0, 0.4], components=[
            comp("ModelRenderer", model="Tray"), in_both_hands(offset=(0, -0.02, 0.05))]),
        # The sick child in her arms, lying across them in her night clothes.
        # Her hips between the hands, her back on the forearms, her head on the right arm.
        person("ChildPlayerHand", "PlayerGirl", [0, 0.95, 0.35], yaw=90, clip="Sleeping", outfit=1, active=False,
               held=in_both_hands(offset=(0.02, -0.05, -0.04), rotation=(0, 90, 0))),
    ]
    return camera_framing.apply([
        town(), house(), m,
        obj("Cars", children=[car("PlayerCar", [-79.8, 0.1, 254.9], 93, "#d62828"),
                              # Bought in level index 3 (it appears at the dealer); from then on it waits at home.
                              car("PlayerNewCar", [-79.83, 0.13, 254.91], 93, "#ffd60a", active=False)]),
        cameras(), props(), viewpoints(), cast(), start_markers(),
        obj("Levels", children=[level0()] + other_levels()),
        game_manager(), feedback.dress(hud()), place_sounds(),
        obj("Sun", pos=[0, 80, 0], rot=[50, 30, 0]),
    ] + world_objects.world() + scene_props.world() + feedback.world())


def write(content_dir=CONTENT):
    write_scene(os.path.join(content_dir, "scenes", "gameplay.json"), __file__, "Gameplay", scene())


if __name__ == "__main__":
    write()
