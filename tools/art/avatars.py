"""The player's family: PlayerMother, PlayerBoy and PlayerGirl, on the shared humanoid
skeleton. Outfit0 is day clothes, Outfit1 night clothes (striped pyjamas, the girl's a
nightdress); the levels also ask
for Outfit2 (day clothes again) and Outfit3 (night clothes again), and the children's school
uniform is Outfit4.

    blender -b --factory-startup -P tools/art/avatars.py -- --out content/models"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import export, humanoid, materials as m, scene  # noqa: E402

H = humanoid
MOTHER = H.Build(height=1.66, head=0.105, shoulders=0.17, hips=0.15, chest=0.135, waist=0.11, limb=0.048,
                 neck=0.055, leg=0.47, arm=0.40)
BOY = H.Build(height=1.22, head=0.1, shoulders=0.125, hips=0.1, chest=0.105, waist=0.095, limb=0.037,
              neck=0.035, leg=0.43, arm=0.38)
GIRL = H.Build(height=1.16, head=0.098, shoulders=0.115, hips=0.1, chest=0.1, waist=0.09, limb=0.035,
               neck=0.035, leg=0.43, arm=0.38)


def uniform_shirt():
    return m.material("UniformShirt", "#f4f4f8", 0.7)


def uniform_navy():
    return m.material("UniformNavy", "#28325a", 0.8, m.speckle(7, 0.15))


def pyjamas(colour, who):
    cloth = m.material("Pyjamas" + who, colour, 0.9, m.stripes(8))
    return [(H.LONG_SLEEVES + H.TROUSERS, cloth, None)], None


def nightdress(colour):
    cloth = m.material("NightdressGirl", colour, 0.9, m.stripes(8))
    return [(H.COAT, cloth, H.hem(GIRL, 1.7, 1.5))], None


def mother():
    blouse, jeans = m.material("Blouse", "#c8506a", 0.8), m.material("Jeans", "#3b4f7a", 0.85, m.speckle(3))
    return H.person("PlayerMother", MOTHER, "#e8b894", "#5a3420", "bun", [
        ([(H.SHORT_SLEEVES + H.TROUSERS, (blouse, jeans, "waist"), None)], "#6a4030"),
        pyjamas("#9fb8e0", "Mother"), 0, 1])


def boy():
    shirt, shorts = m.material("TShirt", "#3f8fd0", 0.8, m.checks(6)), m.material("Shorts", "#55606a", 0.85)
    return H.person("PlayerBoy", BOY, "#f0c09c", "#3a2418", "short", [
        ([(H.SHORT_SLEEVES + H.SHORTS, (shirt, shorts, "waist"), None)], "#d04030"),
        pyjamas("#a8d8a0", "Boy"), 0, 1,
        ([(H.SHORT_SLEEVES + H.TROUSERS, (uniform_shirt(), uniform_navy(), "waist"), None)], "#202020")])


def girl():
    dress = m.material("Dress", "#e07ab0", 0.8, m.checks(8))
    return H.person("PlayerGirl", GIRL, "#f2c8a8", "#7a4a20", "pigtails", [
        ([(H.DRESS, dress, H.hem(GIRL, 0.7))], "#f0f0f0"),
        nightdress("#f0b8d0"), 0, 1,
        ([(H.SHORT_SLEEVES, uniform_shirt(), None), (H.SKIRT, uniform_navy(), H.hem(GIRL, 0.75, 1.6))], "#202020")])


MODELS = {"PlayerMother": mother, "PlayerBoy": boy, "PlayerGirl": girl}


def main():
    args = scene.arguments(__doc__.splitlines()[0])
    for name, make in MODELS.items():
        if scene.wanted(args, name):
            scene.reset()
            make()
            export.glb(args.out, name)


if __name__ == "__main__":
    main()
