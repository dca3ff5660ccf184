"""Writes the boot scenes: "Boot" (the splash with its bar and percentage, and the ads
coordinator and the analytics facade kept alive for the whole run) and "Loading" (the
stand-alone loading screen that loads "Menu", with the dot animation)."""
import os

from analytics_objects import analytics_services
from prefabs_and_menu import ads_coordinator
from scene_kit import CONTENT, comp, label, obj, panel, rect, stretch, write_scene

# The splash hands over to the stand-alone loading screen, which brings up the menu.
LOADING_SCENE = "Loading"


def bar(name, active=True):
    return obj(name, active=active, components=[rect((0.5, 0), (0, 160), (800, 36)), comp("Image", color="#264653"),
                                                 comp("Slider")])


def kept_ads_coordinator():
    # The coordinator is made once, here, and must outlive every later scene.
    ads = ads_coordinator()
    kinds = [c["type"] for c in ads.get("components", [])]
    if not ads.get("keepAlive") and "DontDestroy" not in kinds:
        ads.setdefault("components", []).append(comp("DontDestroy"))
    return ads


def kept_analytics_services():
    # The analytics facade, made once here like the coordinator and kept for the whole run.
    services = analytics_services()
    services.setdefault("components", []).append(comp("DontDestroy"))
    return services


def boot():
    return [
        obj("MainCamera", pos=[0, 2, -10], components=[comp("Camera")]),
        obj("SplashCanvas", components=[stretch(), comp("Canvas")], children=[
            panel("Background", [], color="#1d3557"),
            label("Title", "<size=72>Hearthday</size>", pos=(0, 80), size=(900, 140)),
            label("Percent", "", anchor=(0.5, 0), pos=(0, 220), size=(300, 50), font=30),
            # Shown when the delay is over.
            bar("Bar", active=False),
        ]),
        obj("Splash", components=[comp("Splash", LoadingSceneName=LOADING_SCENE, loadingText="SplashCanvas/Percent",
                                       sliderBar="SplashCanvas/Bar")]),
        # Before the coordinator, so the facade starts first.
        kept_analytics_services(),
        kept_ads_coordinator(),
    ]


def loading():
    dots = ["LoadingCanvas/Dots/Dot%d" % i for i in range(3)]
    return [
        obj("MainCamera", pos=[0, 2, -10], components=[comp("Camera")]),
        obj("LoadingCanvas", components=[stretch(), comp("Canvas")], children=[
            panel("Background", [], color="#000000"),
            label("Title", "Loading", pos=(-30, 40), size=(300, 80), font=44),
            obj("Dots", components=[rect((0.5, 0.5), (130, 30), (90, 20)), comp("LoadingImage", Dots=dots)], children=[
                obj("Dot%d" % i, components=[rect((0, 0.5), (15 + 30 * i, 0), (14, 14)), comp("Image", color="white")])
                for i in range(3)]),
            label("Percent", "", anchor=(0.5, 0), pos=(0, 220), size=(300, 50)),
            bar("Bar"),
        ]),
        obj("Loader", components=[comp("Loading", LoadingSlider="LoadingCanvas/Bar", LoadingText="LoadingCanvas/Percent")]),
    ]


def write(content_dir=CONTENT):
    write_scene(os.path.join(content_dir, "scenes", "boot.json"), __file__, "Boot", boot())
    write_scene(os.path.join(content_dir, "scenes", "loading.json"), __file__, LOADING_SCENE, loading())


if __name__ == "__main__":
    write()
