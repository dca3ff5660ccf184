"""Small helpers for writing scene files from Python: objects, UI widgets and bindings.

The scenes are data (content/scenes/*.json); these scripts only save typing. Run a scene
script to rewrite its JSON file, then commit both.
"""
import json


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


def write_scene(path, name, objects):
    with open(path, "w") as f:
        json.dump({"scene": name, "objects": objects}, f, indent=1)
        f.write("\n")


def write_prefab(path, name, root):
    with open(path, "w") as f:
        json.dump({"prefab": name, "objects": [root]}, f, indent=1)
        f.write("\n")
