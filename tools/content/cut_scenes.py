"""The authored sequences of the cut-scenes: which clip each of the cast plays when, who walks
where, and how the cut-scene's camera moves. Each is the Sequence component of the cut-scene's
object; paths name its children, times are seconds of game time from when the object is shown.

A key is (seconds, (x, y, z), (pitch, yaw, roll)) in the parent's space; the rotation may be
left out of every key of a move."""
from scene_kit import comp, obj, person


def _vec(v):
    return ",".join(f"{round(float(c), 4):g}" for c in v)


def move(path, *keys):
    parts = [path]
    for key in keys:
        at, pos = key[0], key[1]
        text = f"{at:g} {_vec(pos)}"
        if len(key) > 2:
            text += f" {_vec(key[2])}"
        parts.append(text)
    return " | ".join(parts)


def cue(at, path, action):
    return f"{at:g} {path} {action}"


def sequence(seconds, cues, moves):
    return comp("Sequence", length=seconds, cues=cues, moves=moves)


def park(seconds):
    """The surprise at the park: the dog runs from the mother to the children, the girl dances for
    joy, the boy chases the dog round and the camera circles the family."""
    return sequence(seconds, [
        cue(0, "Mom", "play Talking"),
        cue(0, "Son", "play HumanoidIdle"),
        cue(0, "Daughter", "play HumanoidIdle"),
        cue(0, "Dog", "play Walk"),
        cue(2.5, "Dog", "play Idle"),
        cue(2.5, "Daughter", "play jazz"),
        cue(3, "Son", "play Talking"),
        cue(6, "Dog", "play Walk"),
        cue(6.5, "Son", "play Walk"),
        cue(8, "Mom", "play HumanoidIdle"),
        cue(9, "Daughter", "play Talking"),
        cue(13, "Son", "play Talking"),
        cue(13.5, "Dog", "play Idle"),
    ], [
        move("Dog", (0, (0, 0, 0.3), (0, 0, 0)), (2.5, (0, 0, 1.1), (0, 0, 0)), (6, (0, 0, 1.1), (0, 45, 0)),
             (8, (1.6, 0, 2.6), (0, -80, 0)), (10.5, (-1.6, 0, 2.8), (0, -220, 0)), (13.5, (0, 0, 1.3), (0, -180, 0))),
        move("Son", (6.5, (1.2, 0, 1.2), (0, -135, 0)), (7, (1.25, 0, 1.3), (0, 35, 0)), (9, (2.2, 0, 2.6), (0, -60, 0)),
             (11.5, (-0.6, 0, 3.6), (0, -220, 0)), (13, (0.9, 0, 2.2), (0, -220, 0))),
        # Round the family, from in front of the mother to behind the children.
        move("CutSceneCamera", (0, (4, 2.5, -4), (20, -45, 0)), (6, (6.2, 3, 1.6), (20, -88, 0)),
             (11, (3.6, 3.2, 7.6), (20, -148, 0)), (seconds, (-4, 3.2, 7), (20, -217.6, 0))),
    ])


def homework(seconds):
    """Homework at the dining table: the mother explains, walks round the far end of the table to
    the children's side and talks to them there while the camera comes closer."""
    return sequence(seconds, [
        cue(0, "../DummyKidsHomeWork", "hide"),  # the children waiting at the table are the cast now
        cue(0, "Mom", "play Talking"),
        cue(3, "Mom", "play Walk"),
        cue(5.2, "Mom", "play Talking"),
    ], [
        move("Mom", (3, (0, 0, -1.2), (0, 0, 0)), (4.1, (-1.7, 0, -1.1), (0, -60, 0)),
             (5.2, (-1.7, 0, 0.8), (0, 70, 0))),
        move("CutSceneCamera", (0, (3.5, 2.5, -3.5), (20, -45, 0)), (seconds, (2.6, 1.9, -2.6), (22, -42, 0))),
    ])


def television(seconds):
    """Television with the children: the mother joins them and talks while the camera pans round
    the sofa to see their faces."""
    return sequence(seconds, [
        cue(0, "../KidsWatchTv", "hide"),  # the children waiting on the sofa are the cast now
        cue(0, "Mom", "play HumanoidIdle"),
        cue(1.5, "Mom", "play Walk"),
        cue(3.5, "Mom", "play Talking"),
        cue(9, "Mom", "play HumanoidIdle"),
    ], [
        move("Mom", (1.5, (1.8, 0, 0), (0, 0, 0)), (3.5, (1.4, 0, -0.7), (0, -40, 0))),
        move("CutSceneCamera", (0, (3, 2.5, -3), (20, -40, 0)), (6, (3.4, 2.3, 0.5), (20, -98, 0)),
             (seconds, (1.6, 2.1, 1.6), (24, -135, 0))),
    ])


def sleeping(seconds):
    """Asleep: the camera sinks slowly towards the sleeper."""
    return sequence(seconds, [cue(0, "Sleeper", "play Sleeping")], [
        move("CutSceneCamera", (0, (0, 4.5, -3.2), (45, 0, 0)), (seconds, (0.5, 3.3, -2.3), (48, -10, 0))),
    ])


# The cut-scene's state -> its sequence and the seconds the level's step shows it for.
BY_STATE = {"ParkSurprise": (park, 16), "HomeWork": (homework, 8), "WatchTv": (television, 13),
            "Sleeping": (sleeping, 8)}


def for_state(state):
    """The sequence of the cut-scene whose Animator plays `state`, as a list of none or one."""
    entry = BY_STATE.get(state.split(":")[0])
    return [entry[0](entry[1])] if entry else []


def dance_finale(seconds=3):
    """After the fourth dance, until the level completes: the children join the dancer in the
    living room, each in a dance of their own, while the camera sweeps across the three."""
    return sequence(seconds, [
        cue(0, "../PlayerDance", "play Hiphop"),
        cue(0, "Son", "play Hiphop"),
        cue(0.3, "Daughter", "play jazz"),
        cue(1.5, "../PlayerDance", "play jazz"),
        cue(1.6, "Son", "play Flok"),
        cue(1.8, "Daughter", "play irish"),
    ], [
        move("FinaleCamera", (0, (-1.4, 2.6, 3.4), (22, 157.6, 0)), (seconds, (1.6, 2.4, 3.4), (20, 205.2, 0))),
    ])


DANCER_YAW = 200  # the living room's dancer faces the sofa


def finale(dancer_feet):
    """The finale's object: where the dancer stands, turned as she is; the children beside her and
    the camera in front. Hidden until the dance game shows it."""
    return obj("Finale", pos=dancer_feet, rot=[0, DANCER_YAW, 0], active=False, components=[dance_finale()], children=[
        person("Son", "PlayerBoy", [-1.1, 0, -0.4]),
        person("Daughter", "PlayerGirl", [1.1, 0, -0.4]),
        obj("FinaleCamera", pos=[-1.4, 2.6, 3.4], rot=[22, 157.6, 0], components=[comp("Camera", depth=2)]),
    ])


def children_get_up(boy_feet, girl_feet, seconds=5):
    """The children woken in their beds: once up (the step plays "Getting Up" on both) they turn
    to the mother at the door and answer her, the girl first. Its object sits beside them."""
    return obj("ChildrenGetUp", active=False, components=[sequence(seconds, [
        cue(3.3, "../Girl", "play Talking"),
        cue(3.8, "../Child", "play Talking"),
    ], [
        move("../Child", (3, boy_feet, (0, 180, 0)), (4, boy_feet, (0, 158.2, 0))),
        move("../Girl", (3, girl_feet, (0, 180, 0)), (4, girl_feet, (0, 211, 0))),
    ])])
