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


def main_menu():
    return [
        obj("MainCamera", pos=[0, 2, -10], components=[comp("Camera")]),
        obj("MenuCanvas", components=[stretch(), comp("Canvas")], children=[
            label("Title", "<size=64>Hearthday</size>", anchor=(0.5, 1), pos=(0, -120), size=(900, 120)),
            button("PlayButton", "Play", [bind("MenuCanvas/LoadingOverlay", "LoadingManager", "LoadScene", "Gameplay")],
                   pos=(0, 0), size=(300, 100)),
            obj("LoadingOverlay", components=[stretch(), comp("LoadingManager",
                LoadingPanel="MenuCanvas/LoadingOverlay/LoadingPanel",
                sliderBar="MenuCanvas/LoadingOverlay/LoadingPanel/Bar")], children=[
                panel("LoadingPanel", [label("Title", "Loading...", pos=(0, 60), font=40),
                                       obj("Bar", components=[comp("RectTransform"), comp("Slider")])],
                      color="#000000", active=False)]),
        ]),
    ]


if __name__ == "__main__":
    write_prefab(os.path.join(ROOT, "prefabs", "mellowmere.json"), "Mellowmere(Brisklark)", mellowmere())
    write_prefab(os.path.join(ROOT, "prefabs", "ads_coordinator.json"), "AdsCoordinator", ads_coordinator())
    write_scene(os.path.join(ROOT, "scenes", "main_menu.json"), "MainMenu", main_menu())
