"""Content of the world's behaviours: the navigation arrow and checkpoints, the vacuum and dance
mini-games, the car's passenger seats and the finish line."""
import cut_scenes
from scene_kit import bind, button, comp, label, obj, person, rect, stretch

GROUND_FLOOR = 1.0  # top of the house's ground-floor slab
MAIN_ROAD_X = -75

# The school gate, where the level-1 drive ends: the arrow's fixed target while a level asks.
SCHOOL_GATE = [-45, 0, 160]

# Checkpoints on the main road: south towards the school, north towards the grocery store.
CHECKPOINT_Z = [235, 212, 189, 290, 330, 370]

# Trash on the ground floor (x -110 to -84: living room, hall and dining area), clear of the
# furniture and the stairs.
TRASH_SPOTS = [
    (-99, 250), (-97, 252.5), (-94, 249), (-92, 253), (-90, 256), (-88, 250.5),
    (-86.5, 255.5), (-93, 257.5), (-98, 259.5), (-100.5, 253.5), (-89, 259), (-87, 262),
]

SEATS = 19  # entries of the passenger list; the table switches seats 0 to 18

# The car each level drives (the dispatcher's start-up shows the new car on these levels).
NEW_CAR_LEVELS = {4, 5, 6, 9}
PASSENGER_LEVELS = range(1, 10)  # level 0 has no car; levels 10 to 13 have no passengers

DANCES = [  # button object, caption, press and release handlers, in priority order
    ("JazzButton", "Jazz", "JazzDancePress", "JazzDancePressUp"),
    ("FlokButton", "Flok", "FLOKDANCEPress", "FLOKDANCEPressUp"),
    ("HipHopButton", "Hip Hop", "HipHopDancePress", "HipHopDancePressUp"),
    ("IrishButton", "Irish", "IRISHDANCEPress", "IRISHDANCEPressUp"),
]
DANCER_STATES = ["HumanoidIdle", "jazz", "Flok", "Hiphop", "irish"]


def navigation_arrow():
    # Mounted over the driveway; its forward axis (+z) is the pointer.
    return obj("NavigationArrow", pos=[-79.8, 4.5, 254.9], components=[
        comp("ArrowController", fixedTarget="ArrowTargets/SchoolGate"),
    ], children=[
        obj("Shaft", pos=[0, 0, -0.3], scale=[0.25, 0.2, 1.4], shape="box", color="#06d6a0"),
        obj("Head", pos=[0, 0, 0.6], rot=[0, 45, 0], scale=[0.7, 0.2, 0.7], shape="box", color="#06d6a0"),
    ])


def arrow_targets():
    return obj("ArrowTargets", children=[obj("SchoolGate", pos=SCHOOL_GATE)])


def checkpoints():
    # One coin sound for all: a checkpoint switches itself off before its sound would end.
    points = [obj(f"CheckPoint{i + 1}", pos=[MAIN_ROAD_X, 0, z], components=[
        comp("Collider", isTrigger=True, center=[0, 1.5, 0], size=[10, 3, 2]),
        comp("CheckPoint", Coins="CheckPoints"),
    ], children=[
        obj("Ring", pos=[0, 1.5, 0], rot=[90, 0, 0], scale=[2.2, 0.15, 2.2], shape="cylinder", color="#ffd60a"),
    ]) for i, z in enumerate(CHECKPOINT_Z)]
    return obj("CheckPoints", components=[comp("AudioSource", clip="coin", clipLength=0.5)], children=points)


NOZZLE = "Mother/MotherBody/VacuumNozzle"
DISPATCHER = "GameManager"  # the task dispatcher and the level manager the mini-games report to


def mother_hands():
    """Children of the mother's body: the cleaner's trigger region at her feet, with its
    pick-up sound, so it sweeps wherever she walks."""
    return [obj("VacuumNozzle", pos=[0, 0.15, 0.8], components=[
        comp("Collider", isTrigger=True, shape=1, radius=0.6),
        comp("VacumeCleaner", VacumeCollectSound=NOZZLE, Canvas="HUD/VacuumCanvas", TaskDonePanel="HUD/TaskDonePanel",
             onGarbageCounted=[bind(DISPATCHER, "PlayerHandler", "GarbageCounted")],
             onGarbageDone=[bind(DISPATCHER, "PlayerHandler", "GarbageCollect")]),
        comp("AudioSource", clip="vacuum-pop", clipLength=0.3),
    ])]


def trash_pieces():
    """The trash to vacuum, in world positions (a parent at the origin keeps them in place)."""
    return [obj(f"Trash{i + 1}", tag="Wasteted", pos=[x, GROUND_FLOOR + 0.1, z], rot=[0, 37 * i, 0],
                scale=[0.35, 0.2, 0.3], shape="box", color="#7f5539",
                components=[comp("Collider", isTrigger=True, size=[1, 1, 1])])
            for i, (x, z) in enumerate(TRASH_SPOTS)]


def finish_line():
    """A finish line on the main road north of the house, hidden unless a level shows it."""
    return obj("FinishLine", active=False, pos=[MAIN_ROAD_X, 0, 280], components=[
        comp("Collider", isTrigger=True, center=[0, 1.5, 0], size=[10, 3, 2]),
        comp("Level_CompleteStunt", Vichale=["Cars/PlayerCar", "Cars/PlayerNewCar"], particals="FinishLine/Particals",
             completesound="FinishLine", complete="HUD/FinishLinePanel"),
        comp("AudioSource", clip="celebration", clipLength=3),
    ], children=[
        obj("Stripe", pos=[0, 0.03, 0], scale=[10, 0.02, 1], shape="box", color="#f8f9fa"),
        obj("Banner", pos=[0, 4.5, 0], scale=[11, 0.8, 0.2], shape="box", color="#d00000"),
        obj("Particals", active=False, pos=[0, 3, 0], components=[
            comp("ParticleSystem", loop=True, duration=2, color="#ffd60a")]),
    ])


def world():
    """Root objects of the gameplay scene."""
    return [navigation_arrow(), arrow_targets(), checkpoints(), finish_line()]


def hud():
    """Children of the HUD canvas."""
    cmd = lambda name: [bind("HUD", "Game_Play", "OnClickFunction", name)]
    return [obj("FinishLinePanel", active=False, components=[rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                                              comp("Image", color="#3a0ca3ee")], children=[
        label("Title", "Finish!", pos=(0, 150), font=48),
        label("Reward", "+200 score", pos=(0, 80), font=32, color="yellow"),
        button("RestartButton", "Restart", cmd("Restart"), pos=(0, -20)),
        button("HomeButton", "Home", cmd("Home"), pos=(0, -110)),
    ])]


# Where the passengers sit: two rows of three in the cabin, on the car body's top. The children
# in the car at the same time (the seat table in world/Player.cpp) never share a place.
SEAT_PLACES = [(x, z) for z in (-0.6, 0.25) for x in (-0.45, 0, 0.45)]
PLACE_OF_SEAT = [0, 3, 1, 3, 5, 2, 0, 1, 0, 2, 3, 4, 4, 2, 0, 2, 5, 5, 5]
SEAT_FEET = 0.85  # a sitting child's hips then rest on the body's top (1.15)


def seat(i):
    x, z = SEAT_PLACES[PLACE_OF_SEAT[i]]
    avatar = "PlayerGirl" if i % 2 else "PlayerBoy"
    return person(f"Seat{i}", avatar, [x, SEAT_FEET, z], clip="Sitting", active=False)


def car_parts(car_name):
    """(children, components) added to the car of that name ("PlayerCar" or "PlayerNewCar")."""
    seats = obj("PassengerSeats", children=[seat(i) for i in range(SEATS)])
    passengers = comp("Player", PassengerSit=[f"Cars/{car_name}/PassengerSeats/Seat{i}" for i in range(SEATS)])
    return [seats], [passengers]


def passenger_cue(level):
    """Seats the level's first passengers once the level has begun (its car is shown by then)."""
    car = "PlayerNewCar" if level in NEW_CAR_LEVELS else "PlayerCar"
    return obj("PassengerCue", components=[
        comp("Animator", states=["Boarding:0.5"],
             stateComplete=[bind(f"Cars/{car}", "Player", "PassengerActiveFirst")]),
    ])


def dance_game():
    """The dance mini-game: its panel is on screen from the level's start; the dancer is in the
    living room."""
    game = "Levels/Level7/DanceGame"
    buttons = [button(name, caption, None, anchor=(1, 0.5), pos=(-150, 300 - 130 * i), size=(220, 110),
                      color="#9d4edd", down=[bind(game, "Dance", press)], up=[bind(game, "Dance", release)])
               for i, (name, caption, press, release) in enumerate(DANCES)]
    fill = obj("FillObject", active=False, components=[rect((0.5, 1), (0, -330), (600, 40)),
                                                        comp("Image", color="#00000099")], children=[
        # A filled image: "type" (3) is the component key in scene files, so the bar keeps the
        # default type until the format can name it; fillAmount is what the game drives.
        obj("FillingBar", components=[rect(size=(580, 28)), comp("Image", color="#ff006e", fillAmount=0)]),
    ])
    panel = obj("DancePanel", components=[stretch(), comp("Canvas", sortingOrder=1)], children=buttons + [fill])
    dancer = obj("PlayerDance", pos=[-91.5, GROUND_FLOOR, 258.5], rot=[0, 200, 0], components=[
        comp("Animator", states=DANCER_STATES, defaultState="HumanoidIdle"), comp("ModelRenderer", model="Dancer")])
    dance = comp("Dance", PlayerDance=f"{game}/PlayerDance", FillObject=f"{game}/DancePanel/FillObject",
                 FillingBar=f"{game}/DancePanel/FillObject/FillingBar",
                 jazzButton=f"{game}/DancePanel/JazzButton", hiphopButton=f"{game}/DancePanel/HipHopButton",
                 irishButton=f"{game}/DancePanel/IrishButton", flokButton=f"{game}/DancePanel/FlokButton",
                 Music=f"{game}/DanceMusic",
                 onComplete=[bind(DISPATCHER, "Level_Manager", "Complete")], Finale=f"{game}/Finale")
    music = obj("DanceMusic", components=[comp("AudioSource", loop=True, volume=0.6, clipLength=20)])
    return obj("DanceGame", components=[dance], children=[panel, dancer, music, cut_scenes.finale(dancer["position"])])


def levels():
    """Children of each level object, by level index."""
    children = {level: [passenger_cue(level)] for level in PASSENGER_LEVELS}
    children[7].append(dance_game())
    return children
