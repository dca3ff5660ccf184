"""The settings panel both the main menu and the pause panel open: music and effects volume,
the window, vsync, the frame cap, the render and UI scales, the driving controls and the key
bindings. A `SettingsPanel` behaviour on the panel writes every choice to the store and shows it
back; the desktop applies it from there. The panel is opaque: it covers whatever opened it."""
from scene_kit import bind, button, comp, label, obj, panel, rect

# The controls the keys panel lists, in the bindings' order (engine/input/key_bindings.hpp).
CONTROLS = ["Forward", "Back", "Left", "Right", "Brake", "Action", "Pause"]

# Rows on the right: (name, caption, SettingsPanel method).
CHOICES = [
    ("Fullscreen", "Fullscreen", "ToggleFullscreen"),
    ("WindowSize", "Window size", "NextWindowSize"),
    ("Vsync", "Vsync", "ToggleVsync"),
    ("FrameCap", "Frame cap", "NextFrameCap"),
    ("RenderScale", "Render scale", "NextRenderScale"),
    ("UiScale", "UI scale", "NextUiScale"),
]

# The custom banner that comes up with the panel takes the bottom left (up to x -360, y -40 of
# the 1920 x 1080 layout): the left column stays above it, the rest to its right.
LEFT_CAPTION_X, LEFT_CONTROL_X = -640, -330
RIGHT_CAPTION_X, RIGHT_CONTROL_X = 200, 500
TOP_ROW = 300

# The captions of the choices that are not picked are dark on the white tint, so both read.
OPTION_TEXT = "#1d3557"


def option_button(name, caption, on_click, pos):
    b = button(name, caption, on_click, pos=pos, size=(280, 100), color="white")
    b["children"][0]["components"][1]["color"] = OPTION_TEXT
    return b


def slider_row(name, caption, y, on_change):
    return [
        label(name + "Caption", caption, pos=(LEFT_CAPTION_X, y), size=(300, 60), font=30),
        obj(name, components=[rect(pos=(LEFT_CONTROL_X, y), size=(340, 40)),
                              comp("Slider", value=1, onValueChanged=on_change)]),
    ]


def settings_panel(name, path, close, driving, sound_rows=(), sound_rows_height=0):
    """The panel object `name` at scene path `path`. `close` is the close button's bindings,
    `driving` the bindings of the two driving-control buttons ("btn" and "steering"), `sound_rows`
    the menu's own sound switch and music rows, standing `sound_rows_height` above the sliders."""
    me = lambda method, arg=None: [bind(path, "SettingsPanel", method, arg)]
    y = TOP_ROW - sound_rows_height
    left = list(sound_rows)
    left += slider_row("MusicVolumeSlider", "Music volume", y, me("MusicVolumeChanged"))
    left += slider_row("EffectsVolumeSlider", "Effects volume", y - 80, me("EffectsVolumeChanged"))
    right = []
    for i, (row, caption, method) in enumerate(CHOICES):
        ry = TOP_ROW - 75 * i
        right.append(label(row + "Caption", caption, pos=(RIGHT_CAPTION_X, ry), size=(300, 60), font=30))
        right.append(button(row + "Button", "", me(method), pos=(RIGHT_CONTROL_X, ry), size=(280, 64)))
    right.append(button("KeysButton", "Key bindings", me("ShowKeys"), pos=(350, -160), size=(420, 76),
                        color="#457b9d"))
    right.append(label("ControlsCaption", "Driving controls", pos=(350, -250), size=(600, 60), font=30))
    buttons_click, wheel_click = driving
    right += [option_button("btn", "Buttons", buttons_click, (200, -340)),
              option_button("steering", "Steering wheel", wheel_click, (500, -340))]
    component = comp("SettingsPanel", Panel=path, KeysPanel=path + "/KeysPanel",
                     MusicVolumeSlider=path + "/MusicVolumeSlider", EffectsVolumeSlider=path + "/EffectsVolumeSlider",
                     KeyValues=[path + "/KeysPanel/Key%s/Caption" % c for c in CONTROLS],
                     KeyMessage=path + "/KeysPanel/Message",
                     **{row + "Value": path + "/%sButton/Caption" % row for row, _, _ in CHOICES})
    p = panel(name, [label("Title", "Settings", pos=(0, 410), font=56)] + left + right + [
        # Above the standard banner at the bottom centre.
        button("CloseButton", "Close", close, pos=(-160, -370)),
        keys_panel(me),
    ], color="#1d3557", active=False)
    p["components"] += [component, comp("AudioSource", clip="click", clipLength=0.15)]
    return p, component


def keys_panel(me):
    rows = []
    for i, control in enumerate(CONTROLS):
        ry = 270 - 80 * i
        rows.append(label("Caption" + control, control, pos=(-200, ry), size=(300, 60), font=30))
        rows.append(button("Key" + control, "", me("BindKey", i), pos=(150, ry), size=(300, 66)))
    return panel("KeysPanel", [label("Title", "Key bindings", pos=(0, 390), font=56)] + rows + [
        label("Message", "", pos=(0, -280), size=(1200, 60), font=28, color="yellow"),
        button("DefaultKeysButton", "Default keys", me("DefaultKeys"), pos=(-200, -370), size=(300, 80)),
        button("BackButton", "Back", me("HideKeys"), pos=(200, -370), size=(300, 80)),
    ], color="#1d3557", active=False)
