"""The cars, in the garage's order: Hatchback, Compact, Wagon, Minivan, Bus. Each is two models:
NAME, the painted shell (white, the game tints it the car's colour), and NAMETrim, what keeps
its own colours (windows, lights, bumpers, plates); NAMEParked is the trim with the four wheels
standing, for the cars that never drive, and NAMEFrame the trim without its windows, for the cars
the children ride in (the game fits see-through glass). The wheels are CarWheel, one model the game
puts on each of a car's wheel nodes, so they turn with them: a tyre with a hub, its axle along
x, its middle on the origin.

A car stands on the origin (its wheels' bottoms), facing +Z; the wheels' middles stand at the
height and axle positions given in WHEELBASE, which the content places the wheel nodes at.

    blender -b --factory-startup -P tools/art/cars.py -- --out content/models"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, materials as m, scene, shapes  # noqa: E402
from town import to_palette  # noqa: E402

WHEEL_RADIUS = 0.35

# name: width, the side profile of the shell from the back (forward, up) pairs, the glass
# band's profile, and the lights' height.
# Forward is the model's +Z, Blender's -Y: a profile point (f, u) is Blender (y = -f, z = u).
CARS = {
    # The family's cars are tall enough for the children sitting in the back to show in the windows.
    "Hatchback": (1.9, [(-2.0, 0.3), (1.95, 0.3), (2.05, 0.65), (1.9, 0.95), (0.7, 1.1), (-1.9, 1.1), (-2.0, 0.9)],
                  [(-1.8, 1.05), (0.65, 1.05), (-0.25, 1.85), (-1.65, 1.85)], 0.8),
    "Compact": (1.7, [(-1.7, 0.3), (1.65, 0.3), (1.75, 0.6), (1.6, 0.9), (0.6, 1.05), (-1.6, 1.05), (-1.7, 0.85)],
                [(-1.5, 1.0), (0.55, 1.0), (-0.05, 1.58), (-1.35, 1.58)], 0.75),
    "Wagon": (1.9, [(-2.3, 0.3), (2.25, 0.3), (2.35, 0.62), (2.2, 0.92), (1.0, 1.05), (-2.2, 1.05), (-2.3, 0.9)],
              [(-2.15, 1.0), (0.95, 1.0), (0.05, 1.85), (-2.05, 1.85)], 0.8),
    "Minivan": (2.0, [(-2.4, 0.3), (2.35, 0.3), (2.45, 0.7), (2.2, 1.1), (1.5, 1.2), (-2.3, 1.2), (-2.4, 1.0)],
                [(-2.25, 1.15), (1.45, 1.15), (0.5, 2.05), (-2.1, 2.05)], 0.9),
    "Bus": (2.2, [(-3.25, 0.3), (3.2, 0.3), (3.25, 0.9), (3.2, 1.2), (-3.2, 1.2), (-3.25, 1.0)],
            [(-3.15, 1.2), (3.15, 1.2), (3.1, 2.1), (-3.1, 2.1)], 0.7),
}
# The wheels' middles (side offset, forward offset of each axle), by car.
WHEELBASE = {"Hatchback": (0.95, 1.3), "Compact": (0.85, 1.05), "Wagon": (0.95, 1.45),
             "Minivan": (1.0, 1.5), "Bus": (1.1, 2.3)}


def profile_points(profile):
    return [(-f, u) for f, u in reversed(profile)]  # Blender's y runs backwards; keep it counter-clockwise


def shell(name):
    width, body, glass, _ = CARS[name]
    paint = m.material("Paint", "#ffffff", 0.35)
    obj = shapes.prism(name, profile_points(body), width)
    # The roof over the glass band, the same paint.
    top = max(u for _, u in glass)
    fs = [f for f, u in glass if u == top]
    roof = shapes.box("Roof", (width - 0.1, max(fs) - min(fs) + 0.1, 0.08),
                      (0, -(max(fs) + min(fs)) / 2, top + 0.04), 0)
    parts = [obj, roof]
    for part in parts:
        m.assign(part, paint)
    joined = shapes.join(name, parts)
    for poly in joined.data.polygons:
        poly.use_smooth = False
    return joined


def trim(name, wheels=False, glass_too=True):
    """The car's trim; with wheels, its four wheels too, standing (a parked car: one draw less
    than four); without glass_too, no windows (the game puts see-through glass there)."""
    width, body, glass_profile, light_h = CARS[name]
    glass, dark = m.material("CarGlass", "#2b3a4a", 0.15), m.material("CarBumper", "#2f2f33", 0.7)
    head, tail = m.material("HeadLight", "#fff8d6", 0.2), m.material("TailLight", "#d00000", 0.3)
    mats = [glass, dark, head, tail]
    parts = [(shapes.prism("Glass", profile_points(glass_profile), width - 0.08), 0)] if glass_too else []
    front = max(f for f, _ in body)
    back = min(f for f, _ in body)
    for y, size in ((-front - 0.02, 0.12), (-back + 0.02, 0.12)):  # bumpers
        parts.append((shapes.box("Bumper", (width + 0.04, size, 0.2), (0, y, 0.4), 0), 1))
    for x in (-width / 2 + 0.3, width / 2 - 0.3):
        parts.append((shapes.box("HeadLight", (0.36, 0.06, 0.14), (x, -front - 0.04, light_h), 0), 2))
        parts.append((shapes.box("TailLight", (0.3, 0.06, 0.16), (x, -back + 0.04, light_h), 0), 3))
    parts.append((shapes.box("Plate", (0.5, 0.04, 0.12), (0, -back + 0.08, 0.55), 0), 2))
    if wheels:
        mats += [m.material("Tyre", "#1c1c1c", 0.9), m.material("Hub", "#c0c4c8", 0.3)]
        side, axle = WHEELBASE[name]
        for x in (-side, side):
            for f in (-axle, axle):
                parts.append((shapes.cylinder("Tyre", WHEEL_RADIUS, 0.25, (x, -f, WHEEL_RADIUS), axis="X", sides=10), 4))
                parts.append((shapes.cylinder("Hub", 0.18, 0.27, (x, -f, WHEEL_RADIUS), axis="X", sides=6), 5))
    label = name + ("Parked" if wheels else "Trim" if glass_too else "Frame")
    for part, slot in parts:
        m.assign(part, *mats)
        shapes.paint(part, slot)
    obj = shapes.join(label, [p for p, _ in parts])
    for poly in obj.data.polygons:
        poly.use_smooth = False
    to_palette(obj, label)
    return obj


def wheel():
    rubber, hub = m.material("Tyre", "#1c1c1c", 0.9), m.material("Hub", "#c0c4c8", 0.3)
    tyre = shapes.cylinder("Tyre", WHEEL_RADIUS, 0.25, (0, 0, 0), axis="X", sides=10)
    # The hub's spokes show which way the wheel turns.
    parts = [(tyre, 0), (shapes.cylinder("Hub", 0.18, 0.27, (0, 0, 0), axis="X", sides=8), 1)]
    for angle in (0, 1):
        size = (0.28, 0.06, 0.5) if angle == 0 else (0.28, 0.5, 0.06)
        parts.append((shapes.box("Spoke", size, (0, 0, 0), 0), 1))
    for part, slot in parts:
        m.assign(part, rubber, hub)
        shapes.paint(part, slot)
    obj = shapes.join("CarWheel", [p for p, _ in parts])
    for poly in obj.data.polygons:
        poly.use_smooth = False
    to_palette(obj, "CarWheel")
    return obj


MODELS = {"CarWheel": wheel}
for _car in CARS:
    MODELS[_car] = (lambda n: lambda: shell(n))(_car)
    MODELS[_car + "Trim"] = (lambda n: lambda: trim(n))(_car)
    MODELS[_car + "Parked"] = (lambda n: lambda: trim(n, wheels=True))(_car)
    MODELS[_car + "Frame"] = (lambda n: lambda: trim(n, glass_too=False))(_car)


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
