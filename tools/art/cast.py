"""The people the family meets, on the shared humanoid skeleton (so HumanoidClips plays on
them): Doctor (white coat), Manager (the car dealer, in a suit), Shopkeeper (the pet shop, an
apron), Cashier (the supermarket, a waistcoat), Dancer (the dance game) and HospitalChild (a
gown). Each has Body and Outfit0.

    blender -b --factory-startup -P tools/art/cast.py -- --out content/models"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, humanoid, materials as m, scene  # noqa: E402
from avatars import BOY, MOTHER  # noqa: E402

H = humanoid
MAN = H.Build(height=1.78, head=0.108, shoulders=0.2, hips=0.145, chest=0.15, waist=0.135, limb=0.052,
              neck=0.055, leg=0.47, arm=0.41)
STOUT = H.Build(height=1.72, head=0.11, shoulders=0.2, hips=0.16, chest=0.165, waist=0.165, limb=0.055,
                neck=0.05, leg=0.46, arm=0.40)


def doctor():
    coat, trousers = m.material("WhiteCoat", "#f2f4f6", 0.7), m.material("Slacks", "#44505c", 0.8)
    return H.person("Doctor", MAN, "#c89070", "#9a9a9a", "short", [
        ([(H.SHORT_SLEEVES + H.TROUSERS, (m.material("Scrubs", "#6fb0b0", 0.8), trousers, "waist"), None),
          (H.COAT, coat, H.hem(MAN, 0.85, 1.6))], "#303030")])


def manager():
    jacket = m.material("Suit", "#2e3550", 0.6, m.speckle(11, 0.15))
    return H.person("Manager", STOUT, "#e0b090", "#2a2020", "short", [
        ([(H.LONG_SLEEVES + H.TROUSERS, jacket, None)], "#1a1a1a")])


def shopkeeper():
    shirt, trousers = m.material("Polo", "#e0a030", 0.8), m.material("Chinos", "#8a7a5a", 0.85)
    apron = m.material("Apron", "#3a8a4a", 0.8, m.checks(4))
    return H.person("Shopkeeper", MOTHER, "#a87050", "#1a1010", "long", [
        ([(H.SHORT_SLEEVES + H.TROUSERS, (shirt, trousers, "waist"), None),
          (H.SKIRT, apron, H.hem(MOTHER, 0.9, 1.35))], "#504030")])


def cashier():
    shirt, trousers = m.material("CashierShirt", "#e8e8f0", 0.7), m.material("CashierTrousers", "#303848", 0.8)
    vest = m.material("Waistcoat", "#c03030", 0.7, m.stripes(14, 0.8))
    return H.person("Cashier", MAN, "#d8a880", "#8a5a30", "short", [
        ([(H.SHORT_SLEEVES + H.TROUSERS, (shirt, trousers, "waist"), None), (H.SLEEVELESS, vest, None)],
         "#202020")])


def dancer():
    leotard = m.material("Leotard", "#8040c0", 0.4)
    tutu = m.material("DanceSkirt", "#f060a0", 0.6, m.stripes(6))
    return H.person("Dancer", MOTHER, "#f0c8a8", "#c89040", "bun", [
        ([(H.SLEEVELESS, leotard, None), (H.SKIRT, tutu, H.hem(MOTHER, 0.45, 2.2))], "#f0e0f0")])


def hospital_child():
    gown = m.material("Gown", "#a8c8e8", 0.9, m.checks(10))
    return H.person("HospitalChild", BOY, "#e8b898", "#5a3a20", "short", [
        ([(H.SHORT_SLEEVES + H.SKIRT, gown, H.hem(BOY, 0.9, 1.6))], None)])


MODELS = {"Doctor": doctor, "Manager": manager, "Shopkeeper": shopkeeper, "Cashier": cashier, "Dancer": dancer,
          "HospitalChild": hospital_child}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
