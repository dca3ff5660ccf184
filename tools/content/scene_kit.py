"""Small helpers for writing content files from Python: objects, UI widgets and bindings, and
the one writer every script saves its files with.

Every file these scripts write is content the engine loads (content/scenes, prefabs, navigation,
resources) and names its script in its "generatedBy" key, which the loaders quote in their
messages. Change the script, run `python3 tools/content/build.py` (or `./scripts/content`) to
rewrite every file, then commit both; a test checks that the two agree.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(REPO, "content")


def obj(name, pos=None, rot=None, scale=None, shape=None, color=None, tag=None, active=True,
        components=None, children=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 6) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if shape:
        o["shape"] = shape
        o["color"] = color or "white"
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def loop_sound(clip, seconds, volume=0.6):
    """A looped sound that plays while its object is shown (started on enable, stopped on disable)."""
    return comp("AudioSource", clip=clip, loop=True, playOnAwake=True, volume=volume, clipLength=seconds)


def bind(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                anchoredPosition=list(pos), sizeDelta=list(size))


def stretch():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def label(name, text="", anchor=(0.5, 0.5), pos=(0, 0), size=(600, 60), font=28, color="white", active=True):
    return obj(name, active=active, components=[rect(anchor, pos, size), comp("Text", text=text, fontSize=font, color=color)])


def button(name, caption, on_click=None, anchor=(0.5, 0.5), pos=(0, 0), size=(220, 70), color="#3d405b",
           active=True, down=None, up=None, interactable=True):
    b = comp("Button")
    if on_click:
        b["onClick"] = on_click
    if down:
        b["onPointerDown"] = down
    if up:
        b["onPointerUp"] = up
    if not interactable:
        b["interactable"] = False
    return obj(name, active=active, components=[rect(anchor, pos, size), comp("Image", color=color), b],
               children=[label("Caption", caption, size=list(size), font=24)])


def panel(name, children, color="#000000aa", active=True, anchor=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0)):
    return obj(name, active=active, components=[rect(anchor, pos, size, anchor_max), comp("Image", color=color)],
               children=children)


def trigger(name, tag, pos, size=(2.5, 3, 2.5), active=True, color="#ffd16680"):
    """A task marker: a trigger volume standing on the floor, with a glowing disc to see."""
    glow = obj("Glow", pos=[0, 0.05, 0], scale=[size[0], 0.05, size[2]], shape="cylinder", color=color)
    return obj(name, pos=pos, tag=tag, active=active,
               components=[comp("Collider", isTrigger=True, center=[0, size[1] / 2, 0], size=list(size))],
               children=[glow])


def footsteps(name, pos, yaw=0, active=True):
    return obj(name, pos=pos, rot=[0, yaw, 0], active=active, shape="quad", color="#ffffffcc", scale=[0.6, 1, 1.2])


def script_name(script_file):
    """"tools/content/x.py" for a script's __file__: how the files it writes name it."""
    return os.path.relpath(os.path.abspath(script_file), REPO).replace(os.sep, "/")


def write_json(path, script_file, body):
    """Writes one content file: the "generatedBy" key first, then the body's keys in order."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        json.dump(dict({"generatedBy": script_name(script_file)}, **body), f, indent=1)
        f.write("\n")


def write_scene(path, script_file, name, objects):
    write_json(path, script_file, {"scene": name, "objects": objects})


def write_prefab(path, script_file, name, root):
    write_json(path, script_file, {"prefab": name, "objects": [root]})


# Who a stand-in figure's colour meant, before the cast had models.
AVATAR_BY_COLOUR = {"#4361ee": "PlayerBoy", "#560bad": "PlayerBoy", "#ff8fab": "PlayerGirl", "#ff4d6d": "PlayerGirl",
                    "#e07a5f": "PlayerMother", "#9d4edd": "PlayerMother"}


# The mother's body, whose shown outfit's hands hold what she carries.
MOTHER_BODY = "Mother/MotherBody"


def in_hand(offset=(0, 0, 0), rotation=(0, 0, 0), joint="Hand.R", upright=False):
    """Held in one of the mother's hands: `offset` and `rotation` in the hand's own frame (its +Y
    along the fingers), or, `upright`, in her body's frame so it keeps her turn."""
    fields = dict(body=MOTHER_BODY, joint=joint, offset=list(offset), rotation=list(rotation))
    if upright:
        fields["upright"] = True
    return comp("JointAttachment", **fields)


def in_both_hands(offset=(0, 0, 0), rotation=(0, 0, 0)):
    """Held in both of the mother's hands: midway between them, `offset` and `rotation` in her
    body's frame."""
    return comp("JointAttachment", body=MOTHER_BODY, joint="Hand.R", secondJoint="Hand.L", offset=list(offset),
                rotation=list(rotation))


def person(name, avatar, feet, yaw=0, clip="HumanoidIdle", outfit=0, active=True, children=None, held=None):
    """Someone of the cast standing at `feet` (or lying, sitting... as the clip has them), playing
    `clip` on a loop, drawn as the avatar's model in the numbered outfit; `held`: the attachment
    that carries them."""
    return obj(name, pos=feet, rot=[0, yaw, 0], active=active, children=children, components=[
        comp("Animator", states=[clip]),
        comp("ModelRenderer", model=avatar, outfit=outfit),
    ] + ([held] if held else []))
