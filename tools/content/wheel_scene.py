"""Writes content/scenes/wheel.json, the scene "Wheel": the fortune wheel on a screen of its own.

The wheel is a 2D assembly in the x-y plane seen by an orthographic camera: a disc of eight prize
slots that the controller turns about the screen axis, a fixed pointer at the top, pegs on the
disc's rim that tick against the pointer, and a ring of rim lights with its gap at the stand. Over
it a canvas holds the balance, the prize under the pointer, the free-spin countdown and the spin,
video and back buttons; back leaves for the menu through the loading overlay.

Angles: a rotation of theta degrees about z turns counter-clockwise as the camera sees it, so a
point (0, r) goes to (-r sin theta, r cos theta). The controller gives slot i the local rotation
-(360 / 8) * i, so the slots run clockwise from the top; the scene writes the same rotations so
that the bodies enter the physics world where they will stay.
"""
import math
import os

from scene_kit import CONTENT, bind, button, comp, label, obj, panel, rect, stretch, write_scene


SCENE = "Wheel"
MENU_SCENE = "MainMenu"
CANVAS = "WheelCanvas"

# A spin costs 300 (the controller's own price). The stop draw has twelve values over eight slots,
# so slots 0 to 3 come up twice as often as slots 4 to 7: the small prizes sit there and the big
# ones on the rarer half. A spin pays 300 or more two times in three and 408 on average (with
# 2/12 for each of 200, 100, 400, 300 and 1/12 for each of 1000, 500, 800, 600), so spinning is
# worth it, while the 100 and 200 slots still lose.
PRIZES = [200, 100, 400, 300, 1000, 500, 800, 600]
SPIN_TURNS = 4        # whole extra turns of every spin
SPIN_SECONDS = 6      # length of a spin
# Elapsed fraction -> fraction turned: fast at first, then a long slow crawl onto the slot.
# Keys [time, value, inTangent, outTangent]; both segments rise all the way (no swing back).
SPIN_CURVE = [[0, 0, 0, 2.5], [0.6, 0.92, 0.6, 0.6], [1, 1, 0, 0]]
TING = "wheel-ting"
TING_SECONDS = 0.3
LIGHT_SPRITES = ["wheel-light-off", "wheel-light-on"]
PEG_SPRITE = "wheel-peg"

SLOT_COUNT = len(PRIZES)
SLOT_ANGLE = 360 // SLOT_COUNT
SLOT_INNER, SLOT_OUTER = 1.0, 2.5   # radii of a slot's trigger region
SLOT_HALF_WIDTH = 20.0              # degrees each side of the slot's centre line (of 22.5)
PEG_RADIUS = 2.75                   # the pegs stand between the slots, outside the trigger regions
PEG_SIZE = 0.12
RIM_RADIUS = 3.0
LIGHT_COUNT = 29                    # 29 lights + the 7-position gap: 36 positions of 10 degrees
LIGHT_RADIUS = 3.25
LIGHT_GAP = 7                       # positions 7..13 stay dark
POINTER_TIP = 2.3                   # the pointer reaches into the slots' band and across the pegs' path
POINTER_TOP = 3.35

WHEEL = "Wheel"
DISC = WHEEL + "/Disc"
PARTS = DISC + "/Parts"
LIGHTS = WHEEL + "/Lights"

DYNAMIC, STATIC = 0, 2          # Rigidbody2D bodyType
BOX, CIRCLE, POLYGON = 0, 1, 2  # Collider2D shape


def p(*steps):
    return "/".join((CANVAS,) + steps)


def on_circle(radius, degrees):
    """Where (0, radius) lands after a rotation of `degrees` about z."""
    t = math.radians(degrees)
    return [round(-radius * math.sin(t), 6), round(radius * math.cos(t), 6)]


def slot_region():
    """The slot's trigger region in its own space: a wedge of the band around the +y axis."""
    corners = [(SLOT_INNER, -SLOT_HALF_WIDTH), (SLOT_OUTER, -SLOT_HALF_WIDTH),
               (SLOT_OUTER, SLOT_HALF_WIDTH), (SLOT_INNER, SLOT_HALF_WIDTH)]
    return [on_circle(r, a) for r, a in corners]


def slot(i):
    colour = "#e76f51" if i % 2 == 0 else "#2a9d8f"
    return obj("Part%d" % i, rot=[0, 0, -SLOT_ANGLE * i], components=[
        comp("WheelPart", valueText=PARTS + "/Part%d/Value" % i),
        comp("Collider2D", shape=POLYGON, points=slot_region(), isTrigger=True),
    ], children=[
        obj("Wedge", pos=[0, 1.75, 0.02], scale=[1.5, 2.2, 1], shape="quad", color=colour),
        # The 3D text of the prize, drawn over the wedge.
        obj("Value", pos=[0, 2.05, -0.02], components=[comp("MeshRenderer", shape="none", label="0")]),
    ])


def peg(i):
    # Between slot i and slot i + 1.
    x, y = on_circle(PEG_RADIUS, -SLOT_ANGLE * i - SLOT_ANGLE / 2)
    return obj("Peg%d" % i, pos=[x, y, -0.03], components=[
        comp("Image", sprite=PEG_SPRITE, color="white"),
        comp("DotForSound"),
        comp("Collider2D", shape=CIRCLE, radius=PEG_SIZE),
    ])


def disc():
    # Dynamic with no gravity: the controller turns it, and Box2D makes contacts only when one
    # side of a pair is dynamic (the pointer is static).
    return obj("Disc", components=[comp("Rigidbody2D", bodyType=DYNAMIC, gravityScale=0, mass=50)], children=[
        obj("Face", rot=[90, 0, 0], scale=[2 * RIM_RADIUS, 0.05, 2 * RIM_RADIUS], pos=[0, 0, 0.05],
            shape="cylinder", color="#3d405b"),
        obj("Parts", children=[slot(i) for i in range(SLOT_COUNT)]),
        obj("Pegs", children=[peg(i) for i in range(SLOT_COUNT)]),
        obj("Hub", pos=[0, 0, -0.05], scale=[0.6, 0.6, 0.1], shape="sphere", color="#ffd60a"),
    ])


def light_positions():
    positions = [j for j in range(LIGHT_COUNT + LIGHT_GAP) if not LIGHT_GAP <= j < 2 * LIGHT_GAP]
    return positions[:LIGHT_COUNT]


def lights():
    step = 360 // (LIGHT_COUNT + LIGHT_GAP)
    # The gap's middle (position 10) turned to the bottom, where the stand is.
    gap_middle = -step * (LIGHT_GAP + LIGHT_GAP // 2)
    children = []
    for n, j in enumerate(light_positions()):
        children.append(obj("Light%d" % n, rot=[0, 0, -step * j], components=[
            comp("DotLight", spRend=LIGHTS + "/Light%d/Bulb" % n)], children=[
            obj("Bulb", pos=[0, LIGHT_RADIUS, -0.04], components=[
                comp("Image", sprite=LIGHT_SPRITES[0], color="#fff3b0")])]))
    return obj("Lights", rot=[0, 0, -180 - gap_middle], children=children)


def pointer():
    # A fixed wedge pointing down at angle 0 of the disc: its tip lies in the slots' band, and its
    # body crosses the pegs' path, so it meets both.
    half_top = 0.28
    return obj("Pointer", components=[
        comp("Rigidbody2D", bodyType=STATIC, gravityScale=0),
        comp("Collider2D", shape=POLYGON, points=[[0, POINTER_TIP], [half_top, POINTER_TOP], [-half_top, POINTER_TOP]]),
    ], children=[
        obj("Arrow", pos=[0, (POINTER_TIP + POINTER_TOP) / 2, -0.06], scale=[0.5, POINTER_TOP - POINTER_TIP, 1],
            shape="quad", color="#ffd60a"),
    ])


def wheel():
    return obj(WHEEL, pos=[0, -0.4, 0], components=[
        comp("FortuneWheelConfig", prizes=PRIZES, tingSound=TING, tingLength=TING_SECONDS,
             speedMultiplier=SPIN_TURNS, duration=SPIN_SECONDS, illuminatiDots=LIGHT_SPRITES,
             animationCurve=SPIN_CURVE),
        comp("FortuneWheel",
             spinButton=p("SpinButton"), RewardUnlockSpin_btn=p("RewardUnlockSpin_btn"), BackBtn=p("BackBtn"),
             coinsText=p("CoinsTag", "coinsText"), selectedText=p("selectedText"), timer4Spin=p("timer4Spin"),
             wheelToRotate=DISC, wheelPartsParent=PARTS, lightsParent=LIGHTS, winParticles="WinParticles"),
    ], children=[
        obj("Stand", pos=[0, -3.6, 0.1], scale=[1.6, 1.4, 0.1], shape="box", color="#6d597a"),
        disc(),
        lights(),
        pointer(),
    ])


def loading_overlay():
    return obj("LoadingOverlay", components=[
        stretch(), comp("LoadingManager", LoadingPanel=p("LoadingOverlay", "LoadingPanel"),
                        sliderBar=p("LoadingOverlay", "LoadingPanel", "Bar"))], children=[
        panel("LoadingPanel", [
            label("Title", "Loading...", pos=(0, 60), font=40),
            obj("Bar", components=[rect((0.5, 0.5), (0, -20), (700, 30)), comp("Slider")]),
        ], color="#000000", active=False)])


def canvas():
    # The wheel's controls add their own handlers at set-up; the back button's binding is the
    # scene's way out (the controller only asks for an interstitial).
    return obj(CANVAS, components=[stretch(), comp("Canvas"), comp("SetSortOrder", layerID=8)], children=[
        label("Title", "Fortune Wheel", anchor=(0.5, 1), pos=(0, -70), size=(800, 90), font=56, color="yellow"),
        obj("CoinsTag", components=[rect((1, 1), (-220, -70), (360, 80)), comp("Image", color="#00000080")],
            children=[label("coinsText", "0", size=(340, 70), font=36, color="yellow")]),
        label("selectedText", "", anchor=(0.5, 1), pos=(0, -160), size=(400, 70), font=44),
        # The free-spin countdown sits on its own label above the spin button, clear of the
        # wheel's stand; the controller shows it at set-up.
        obj("timer4Spin", active=False, components=[rect((1, 0), (-220, 290), (440, 60)), comp("Text", text="", fontSize=28),
                                                    comp("TimerForSpin", timerText=p("timer4Spin"))]),
        button("SpinButton", "Spin: 300", anchor=(1, 0), pos=(-220, 180), size=(340, 110), color="#e76f51"),
        button("RewardUnlockSpin_btn", "Watch a video\nfor the next spin", anchor=(1, 0), pos=(-220, 180),
               size=(340, 110), color="#f4a261", active=False),
        button("BackBtn", "Back", [bind(p("LoadingOverlay"), "LoadingManager", "LoadScene", MENU_SCENE)],
               anchor=(0, 0), pos=(160, 90)),
        loading_overlay(),
    ])


def scene():
    return [
        obj("MainCamera", pos=[0, 0, -10], components=[
            comp("Camera", orthographic=True, orthographicSize=5, background="#1d3557")]),
        wheel(),
        obj("WinParticles", pos=[0, 0, -0.5], active=False, components=[
            comp("ParticleSystem", playOnAwake=True, loop=True, duration=2.5, color="#ffd60a")]),
        canvas(),
    ]


def write(content_dir=CONTENT):
    write_scene(os.path.join(content_dir, "scenes", "wheel.json"), __file__, SCENE, scene())


if __name__ == "__main__":
    write()
