"""Content of the scene props: the doors and the gate that open for the player, the spinning
props, the cars' wheels and the street props the cars drive through; in the menu, the garage's
showcase camera and horn and the sliding panels.

Doors are visual only (no solid collider), so an open door never blocks anybody; the shop doors
and the school gate see their visitors through a trigger volume."""
import house_furniture
import town_dressing
from scene_kit import bind, button, comp, obj

GROUND_FLOOR = 1.0   # top of the house's ground-floor slab
PARK = 0.04          # top of the park's lawn
STREET_PROP_LAYER = 8  # what the cars' IgnoreColloision lets them pass through

# UI_SlideIn.slideType
FROM_BOTTOM, FROM_TOP, FROM_LEFT, FROM_RIGHT = 0, 1, 2, 3

DOOR_SWING = 0.6   # seconds the leaves take to open or close
HORSE_SPEED_MOD = 100 / 70  # the horses keep pace with the platform's Rotate (100 degrees a second)


def door_animator(parameter):
    """Closed and Open states switched by one bool, with a swing between them either way."""
    return comp("Animator", parameters=[f"{parameter}=false"], defaultState="Closed",
                states=["Closed", f"Opening:{DOOR_SWING}", "Open", f"Closing:{DOOR_SWING}"],
                transitions=[f"Closed:{parameter}=true->Opening", "Opening->Open",
                             f"Open:{parameter}=false->Closing", "Closing->Closed",
                             f"Opening:{parameter}=false->Closing", f"Closing:{parameter}=true->Opening"])


def leaf(name, pos, scale, color="#8d6e63"):
    return obj(name, pos=pos, scale=scale, shape="box", color=color)


def shop_door(name, pos, across_x):
    """A glass double door standing on the ground at `pos`; `across_x`: the doorway runs along x."""
    if across_x:
        leaves = [leaf("LeafLeft", [-0.6, 1.1, 0], [1.2, 2.2, 0.08], "#caf0f8"),
                  leaf("LeafRight", [0.6, 1.1, 0], [1.2, 2.2, 0.08], "#caf0f8")]
    else:
        leaves = [leaf("LeafLeft", [0, 1.1, -0.6], [0.08, 2.2, 1.2], "#caf0f8"),
                  leaf("LeafRight", [0, 1.1, 0.6], [0.08, 2.2, 1.2], "#caf0f8")]
    # Deep enough that walking through the doorway always crosses it.
    return obj(name, pos=pos, components=[
        comp("Collider", isTrigger=True, center=[0, 1.5, 0], size=[4, 3, 4]),
        door_animator("open"),
        comp("triggerdoor"),
        comp("AudioSource", clip="door", clipLength=0.8),
    ], children=leaves)


def pantry_door():
    """The pantry door on the kitchen's west wall: it opens while the mother stands close to it, its
    leaf swinging on the hinge as the animator's states play."""
    return obj("PantryDoor", pos=[-109.74, GROUND_FLOOR, 262.5], components=[
        door_animator("open"),
        comp("door_open", Player="Mother"),
        comp("AudioSource", clip="door", clipLength=0.8),
    ], children=house_furniture.pantry_leaf())


def school_gate():
    """The school's front gate, by the drop-off where the drive of level index 1 ends: it opens
    for whatever comes through."""
    post = lambda name, x: obj(name, pos=[x, 1, 0], scale=[0.3, 2, 0.3], shape="box", color="#6c757d")
    return obj("SchoolEntranceGate", pos=[-45, 0, 157], components=[
        comp("Collider", isTrigger=True, center=[0, 1.5, 0], size=[6, 3, 4]),
        door_animator("IsOpen"),
        comp("Gate", anm="Doors/SchoolEntranceGate"),
    ], children=[
        post("PostLeft", -2.6), post("PostRight", 2.6),
        leaf("GateLeft", [-1.25, 0.8, 0], [2.4, 1.4, 0.08], "#343a40"),
        leaf("GateRight", [1.25, 0.8, 0], [2.4, 1.4, 0.08], "#343a40"),
    ])


def windmill():
    """A garden windmill at the park's north-west corner; its vanes turn about the mast."""
    return obj("Windmill", pos=[-119, PARK, 143], children=[
        obj("Mast", pos=[0, 3, 0], scale=[0.4, 6, 0.4], shape="cylinder", color="#f8f9fa"),
        obj("Rotor", pos=[0, 6.5, 0], components=[comp("Rotate")], children=[
            obj(f"Vane{i}", pos=[0.9 * dx, 0, 0.9 * dz], rot=[0, 90 * i, 0], scale=[0.1, 2.2, 1.6],
                shape="box", color="#e63946" if i % 2 else "#f1faee")
            for i, (dx, dz) in enumerate([(0, 1), (1, 0), (0, -1), (-1, 0)])]),
    ])


def carousel():
    """A carousel in the park: the platform and canopy turn, the horses ride round the hub."""
    horses = [obj(f"Horse{i + 1}", pos=[2.2 * dx, 1.3, 2.2 * dz],
                  components=[comp("ModelRenderer", model="CarouselHorse",
                                   tint=["#ffafcc", "#a2d2ff", "#ffd166", "#caffbf"][i]),
                              comp("Rotatee", target="ParkProps/Carousel/Hub", speedMod=HORSE_SPEED_MOD)])
              for i, (dx, dz) in enumerate([(1, 0), (0, 1), (-1, 0), (0, -1)])]
    return obj("Carousel", pos=[-112, PARK, 137], children=[
        obj("Platform", components=[comp("ModelRenderer", model="CarouselBase"), comp("Rotate")]),
        obj("Hub", pos=[0, 1.0, 0]),
        obj("Pole", pos=[0, 1.8, 0], scale=[0.3, 3.6, 0.3], shape="cylinder", color="#f4a261"),
        obj("Canopy", pos=[0, 3.6, 0], components=[comp("ModelRenderer", model="CarouselCanopy"), comp("Rotate")]),
    ] + horses)


def dealer_sign():
    """The car dealer's sign turns on its pole by the road."""
    return obj("DealerSign", pos=[-157, 0, 21], children=[
        obj("SignPole", pos=[0, 2.5, 0], scale=[0.25, 5, 0.25], shape="cylinder", color="#adb5bd"),
        obj("SignBoard", pos=[0, 5.6, 0], components=[comp("Rotate")], children=[
            obj("Board", scale=[3, 1.2, 0.15], shape="box", color="#e76f51")]),
    ])


# Road works at the main road's east edge, and cones by the grocery store's car park.
CONES = [(-70.8, 300), (-70.8, 303), (-70.8, 306), (-70.8, 309), (-184.5, 379), (-184.5, 382)]


def street_props():
    """Small props the cars knock through (layer 8, solid for everybody else)."""
    return obj("StreetProps", children=[
        obj(f"Cone{i + 1}", layer=STREET_PROP_LAYER, pos=[x, 0.35, z], scale=[0.4, 0.7, 0.4], shape="cylinder",
            color="#fb8500", components=[comp("Collider", size=[1, 1, 1])])
        for i, (x, z) in enumerate(CONES)])


def world():
    """Root objects of the gameplay scene."""
    return [
        obj("Doors", children=[
            pantry_door(),
            # The grocery store's entrance on its south front, between the car park and the trolleys.
            shop_door("GroceryDoor", [-194, 0, 393], across_x=True),
            # The shared front of the pet shop and the pharmacy, facing the road.
            shop_door("PetShopDoor", [244, 0, 253], across_x=False),
            school_gate(),
        ]),
        obj("ParkProps", children=[windmill(), carousel()]),
        dealer_sign(),
        street_props(),
    ]


def car_wheels(kind):
    """Children of a car: its wheels, drawn as the car wheel model, roll as the car goes and the
    front ones steer."""
    return [obj(name, pos=[x, town_dressing.WHEEL_RADIUS, z], components=[
        comp("VehicleWheel", front=z > 0, radius=town_dressing.WHEEL_RADIUS)], children=[
        obj("Tyre", components=[town_dressing.wheel_model()])])
        for name, x, z in town_dressing.wheel_spots(kind)]


def car_components():
    """Components of a car: it drives through the street props; its engine sounds while driven."""
    return [comp("IgnoreColloision"), comp("EngineSound")]


# ---- The main menu ----

def slide_in(panel, slide_type, smooth=0.15, panel_path=None, close_on=None):
    """Makes a menu panel slide in whenever it is shown; `close_on` names a button of the panel
    that also sends it away (CloseWindow)."""
    panel["components"].append(comp("UI_SlideIn", slideType=slide_type, smooth=smooth))
    # The slide covers a share of the way each frame, so for a while the panel stops short of
    # the edge it comes from the other side of; a strip of its own colour past that edge hides
    # the gap (drawn first, beneath the panel's controls).
    # (It straddles the edge and covers the panel's rounded corners there, so the panel is opaque.)
    trailing = {FROM_BOTTOM: (1,), FROM_TOP: (0,), FROM_LEFT: None, FROM_RIGHT: None}[slide_type]
    if trailing:
        edge = trailing[0]
        color = next(c for c in panel["components"] if c["type"] == "Image")["color"]
        panel["children"].insert(0, obj("Overhang", components=[
            comp("RectTransform", anchorMin=[0, edge], anchorMax=[1, edge], anchoredPosition=[0, 0],
                 sizeDelta=[0, 80]),
            comp("Image", color=color)]))
    if close_on:
        for child in panel["children"]:
            if child["name"] == close_on:
                button_comp = next(c for c in child["components"] if c["type"] == "Button")
                button_comp.setdefault("onClick", []).append(bind(panel_path, "UI_SlideIn", "CloseWindow"))
    return panel


def garage_props():
    """Children of the garage: the showcase camera orbiting the shown car, and the horn."""
    return [
        # Above the menu camera while the garage is open, so it is the main camera there.
        obj("ShowcaseCamera", pos=[0, 2.6, -8.5], rot=[12, 0, 0], components=[
            comp("Camera", depth=1, background="#8ecae6"),
            comp("CameraMove2", vehicleRoot="Garage/Showroom"),
        ]),
        obj("Horn", components=[comp("AudioSource", clip="car-horn", clipLength=1.2),
                                comp("playhorn", impact="car-horn", audio="Garage/Horn")]),
    ]


def garage_controls():
    """Children of the garage's panel: the horn button."""
    return [button("HornButton", "Horn", [bind("Garage/Horn", "playhorn", "playhorn1")], anchor=(1, 0),
                   pos=(-200, 120), size=(200, 100), color="#ffb703")]
