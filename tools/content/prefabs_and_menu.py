"""Writes the small content files: the prefabs and the placeholder main menu."""
import os

from scene_kit import bind, button, comp, label, obj, panel, stretch, write_prefab, write_scene

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def mellowmere():
    # The gameplay music, started with every level.
    return obj("Mellowmere(Brisklark)", components=[
        comp("AudioSource", clip="mellowmere-brisklark", loop=True, playOnAwake=True, volume=0.5, clipLength=96)])


def ads_coordinator():
    # The ads coordinator's object; it outlives scene loads.
    return obj("AdsManager", components=[comp("AdsManager"), comp("AdmobRewarded")])


if __name__ == "__main__":
    write_prefab(os.path.join(ROOT, "prefabs", "mellowmere.json"), "Mellowmere(Brisklark)", mellowmere())
    write_prefab(os.path.join(ROOT, "prefabs", "ads_coordinator.json"), "AdsCoordinator", ads_coordinator())
