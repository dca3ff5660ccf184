"""Writes the diagnostic scene "BannerTest": the `test` panel, which shows the build's
signing-key alias (the "StoreData" resource) and six buttons that move the standard banner
through the ads coordinator. No menu leads here; a developer loads it by name."""
import os

from scene_kit import CONTENT, bind, button, comp, label, obj, panel, stretch, write_scene

# (button name, operation of `test`), in BannerPosition order.
POSITIONS = [
    ("TopCenter", "SetBanner_TopCenter"),
    ("TopLeft", "SetBanner_TopLeft"),
    ("TopRight", "SetBanner_TopRight"),
    ("BottomCenter", "SetBanner_BottomCenter"),
    ("BottomLeft", "SetBanner_BottomLeft"),
    ("BottomRight", "SetBanner_BottomRight"),
]


def banner_test():
    buttons = []
    for i, (name, method) in enumerate(POSITIONS):
        column, row = i % 3, i // 3
        buttons.append(button(name, name, on_click=[bind("BannerTest", "test", method)],
                              pos=(-260 + 260 * column, 60 - 120 * row), size=(240, 80)))
    return [
        obj("MainCamera", pos=[0, 2, -10], components=[comp("Camera")]),
        obj("BannerTestCanvas", components=[stretch(), comp("Canvas")], children=[
            panel("Background", [], color="#22223b"),
            label("Title", "Banner position test", pos=(0, 260), size=(900, 80), font=40),
            label("StoreText", "", pos=(0, 180), size=(900, 60), font=30),
        ] + buttons),
        obj("BannerTest", components=[comp("test", storeText="BannerTestCanvas/StoreText")]),
    ]


def write(content_dir=CONTENT):
    write_scene(os.path.join(content_dir, "scenes", "banner_test.json"), __file__, "BannerTest", banner_test())


if __name__ == "__main__":
    write()
