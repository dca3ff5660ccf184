"""The park's carousel, as static models the game turns: CarouselBase (the round platform),
CarouselCanopy (the striped roof over it, its middle on the origin at the roof's foot) and
CarouselHorse (a horse on its pole, side on: its length along x, so facing the hub it rides
round it; its middle on the origin). +Y up, metres.

    blender -b --factory-startup -P tools/art/park.py -- --out content/models"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, materials as m, scene, shapes  # noqa: E402
from town import Parts  # noqa: E402


def carousel_base():
    deck, rim, step = m.material("Deck", "#e9c46a", 0.6, m.stripes(12, 0.5)), m.material("Rim", "#e76f51", 0.5), \
        m.material("Step", "#f4f1de", 0.7)
    p = Parts(deck, rim, step)
    p.add(shapes.cylinder("Deck", 3.0, 0.3, (0, 0, 0.15), sides=16), 0)
    p.add(shapes.cylinder("Rim", 3.05, 0.12, (0, 0, 0.12), sides=16), 1)
    p.add(shapes.cylinder("Step", 3.3, 0.08, (0, 0, 0.04), sides=16), 2)
    return p.finish("CarouselBase", palette=True)


def carousel_canopy():
    red, white, gold = m.material("CanopyRed", "#d62828", 0.6), m.material("CanopyWhite", "#f8f9fa", 0.6), \
        m.material("CanopyGold", "#ffb703", 0.4)
    p = Parts(red, white, gold)
    sides = 12
    for i in range(sides):  # the roof in alternating slices, from its foot to the finial
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        pts = [(0, 0, 1.2), (3.3 * math.cos(a0), 3.3 * math.sin(a0), 0), (3.3 * math.cos(a1), 3.3 * math.sin(a1), 0)]
        p.add(shapes.polygon("Slice", pts), i % 2)
    p.add(shapes.cylinder("Valance", 3.3, 0.4, (0, 0, -0.2), sides=sides), 2)
    p.add(shapes.lump("Finial", 0.25, (0, 0, 1.35)), 2)
    return p.finish("CarouselCanopy", palette=True)


def carousel_horse():
    coat, mane, pole = m.material("Coat", "#fefae0", 0.6), m.material("Mane", "#bc6c25", 0.7), \
        m.material("HorsePole", "#ffd166", 0.3)
    p = Parts(coat, mane, pole)
    p.box(0, -0.45, 0.35, -0.14, 0.14, -0.05, 0.3)                 # body
    p.box(0, 0.3, 0.55, -0.1, 0.1, 0.2, 0.55)                      # neck
    p.box(0, 0.45, 0.8, -0.1, 0.1, 0.45, 0.62)                     # head
    p.box(1, 0.28, 0.45, -0.04, 0.04, 0.3, 0.62)                   # mane
    p.box(1, -0.6, -0.45, -0.04, 0.04, 0.0, 0.25)                  # tail
    for x in (-0.35, 0.25):
        for y in (-0.09, 0.09):
            p.box(0, x - 0.05, x + 0.05, y - 0.04, y + 0.04, -0.45, -0.05)
    p.add(shapes.cylinder("Pole", 0.04, 2.6, (0, 0, 0.2), sides=6), 2)
    return p.finish("CarouselHorse", palette=True)


MODELS = {"CarouselBase": carousel_base, "CarouselCanopy": carousel_canopy, "CarouselHorse": carousel_horse}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
