"""The things the mother carries, as small static models: Tray (breakfast on it), Trolley (the
shopping trolley), Vacuum (the upright vacuum cleaner) and Cash (a bundle of notes). Each one's
origin is where the right hand holds it (the tray and the trolley: the middle of the grip for
both hands); -Y in Blender (+Z in the file) points away from the one holding it.

    blender -b --factory-startup -P tools/art/props.py -- --out content/models"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, materials as m, scene, shapes  # noqa: E402


def tray():
    wood = m.material("TrayWood", "#b07a48", 0.6, m.stripes(10, 0.5))
    plate, food, cup = m.material("Plate", "#f4f4f0", 0.3), m.material("Toast", "#d8a050", 0.8), m.material("Cup", "#d04040", 0.4)
    # Held by its two short sides: the origin is its middle.
    parts = [(shapes.box("Base", (0.42, 0.3, 0.015), (0, 0, 0), 0.3), 0)]
    for x, y, sx, sy in ((0, 0.15, 0.42, 0.015), (0, -0.15, 0.42, 0.015), (0.21, 0, 0.015, 0.3), (-0.21, 0, 0.015, 0.3)):
        parts.append((shapes.box("Rim", (sx, sy, 0.03), (x, y, 0.02), 0.3), 0))
    parts.append((shapes.cylinder("Plate", 0.09, 0.012, (-0.06, -0.01, 0.014), sides=14), 1))
    parts.append((shapes.box("Toast", (0.09, 0.08, 0.02), (-0.06, -0.01, 0.03), 0.3), 2))
    parts.append((shapes.cylinder("Cup", 0.035, 0.07, (0.12, 0.01, 0.043), sides=10), 3))
    return _static("Tray", parts, [wood, plate, food, cup])


def trolley():
    wire, grip, wheel = m.material("Wire", "#b8c0c8", 0.3, m.checks(12)), m.material("Grip", "#d03030", 0.5), \
        m.material("Wheel", "#202020", 0.8)
    h = -0.95  # the floor, below the grip as the "ShopingCart" clip holds it (the wrists, less the palm)
    parts = [(shapes.box("Basket", (0.5, 0.7, 0.4), (0, -0.45, h + 0.72), 0.05), 0),
             (shapes.box("Shelf", (0.46, 0.6, 0.02), (0, -0.45, h + 0.2), 0.2), 0),
             (shapes.cylinder("Grip", 0.018, 0.52, (0, 0, 0), axis="X", sides=8), 1)]
    for x in (0.22, -0.22):
        parts.append((shapes.box("Post", (0.025, 0.025, 0.9), (x, -0.06, h + 0.5), 0.2), 0))
        parts.append((shapes.box("Strut", (0.025, 0.7, 0.025), (x, -0.42, h + 0.1), 0.2), 0))
        for y in (-0.08, -0.75):
            parts.append((shapes.cylinder("Wheel", 0.05, 0.03, (x, y, h + 0.05), axis="X", sides=10), 2))
    return _static("Trolley", parts, [wire, grip, wheel])


def vacuum():
    body, stick, head = m.material("VacuumBody", "#3070c0", 0.4), m.material("Stick", "#c0c4c8", 0.3), \
        m.material("VacuumHead", "#303038", 0.7)
    h = -0.85  # the floor, below the handle as the "Vacume" clip holds it, on average: the arm pumps
    parts = [(shapes.cylinder("Handle", 0.02, 0.12, (0, 0, 0), axis="X", sides=8), 2),
             (shapes.cylinder("Stick", 0.015, 0.48, (0, -0.05, -0.24), sides=8), 1),
             (shapes.box("Body", (0.2, 0.15, 0.3), (0, -0.08, h + 0.21), 0.3, 2), 0),
             (shapes.box("Head", (0.3, 0.12, 0.06), (0, -0.16, h + 0.03), 0.3), 2)]
    return _static("Vacuum", parts, [body, stick, head])


def cash():
    note, band = m.material("Note", "#6aa060", 0.8, m.stripes(6, 0.3)), m.material("Band", "#e8e0c0", 0.6)
    parts = [(shapes.box("Notes", (0.15, 0.07, 0.02), (0, 0, 0), 0.2), 0),
             (shapes.box("Band", (0.03, 0.072, 0.022), (0, 0, 0), 0.1), 1)]
    return _static("Cash", parts, [note, band])


def _static(name, parts, mats):
    for part, slot in parts:
        m.assign(part, *mats)
        shapes.paint(part, slot)
    obj = shapes.join(name, [p for p, _ in parts])
    obj.data.name = name
    for poly in obj.data.polygons:
        poly.use_smooth = False
    return obj


MODELS = {"Tray": tray, "Trolley": trolley, "Vacuum": vacuum, "Cash": cash}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
