"""Writes content/scenes/main_menu.json, the scene "MainMenu": the first-run profile and privacy
panels, the main panel, the mode choice, the level selection with its locks and video badges,
settings, exit, the reward and notice panels, the shop, the garage with its five cars and the
loading overlay."""
import os

import props as scene_props
from settings_panel import LEFT_CAPTION_X, LEFT_CONTROL_X
from settings_panel import settings_panel as shared_settings_panel
import town_dressing
from scene_kit import CONTENT, bind, button, comp, label, obj, panel, rect, stretch, write_scene


CANVAS = "MenuCanvas"
LEVEL_COUNT = 14

# Body colours of the garage's cars in car-index order: a family hatchback, a city compact, a
# station wagon, a minivan and a school bus. Their prices are the garage controller's own
# (0, 2500, 3500, 4500, 6000).
CAR_COLORS = ["#d62828", "#219ebc", "#2a9d8f", "#f4a261", "#ffd60a"]

# What the menu's outbound links are built from: store pages are StoreSite plus their path.
STORE_SITE = "https://play.google.com"
DEVELOPER_NAME = "Hearthday Games"
PRIVACY_POLICY_URL = "https://hearthday.example/privacy-policy"


def menu(method, arg=None):
    return bind(CANVAS, "Main_Menu", method, arg)


def p(*steps):
    return "/".join((CANVAS,) + steps)


def coin_label(name, pos):
    return label(name, "0", anchor=(1, 1), pos=pos, size=(300, 70), font=36, color="yellow")


def profile_panel():
    # Shown by the scene on a first run; a returning player's menu start hides it.
    return panel("AgePenal", [
        label("Title", "Who is playing?", pos=(0, 330), font=56),
        obj("InputFieldName", components=[
            rect(pos=(0, 180), size=(700, 80)), comp("Image", color="#ffffff"),
            comp("InputField", characterLimit=16, placeholder="Type your name",
                 onValueChanged=[menu("OnInputFieldValueChanged")])]),
        label("NameText", "", pos=(0, 90), size=(700, 60), font=30),
        obj("AgeSlider", components=[
            rect(pos=(0, -10), size=(700, 40)),
            comp("Slider", minValue=0, maxValue=99, wholeNumbers=True, value=0,
                 onValueChanged=[menu("OnSliderValueChanged")])]),
        label("AgeCaption", "Age", pos=(-420, -10), size=(120, 60), font=30),
        label("ageText", "0", pos=(0, -80), size=(300, 60), font=34),
        button("SaveButton", "Save", [menu("Save")], pos=(0, -220), size=(300, 90), color="#2a9d8f"),
    ], color="#1d3557", active=True)


def privacy_panel():
    return panel("PrivacyPenal", [
        label("Title", "Privacy", pos=(0, 300), font=56),
        label("Body", "We keep your progress on this device. Please read and accept our privacy policy.",
              pos=(0, 150), size=(1300, 120), font=30),
        button("PolicyButton", "Privacy Policy", [menu("Privay")], pos=(0, 0), size=(360, 80)),
        button("AcceptButton", "Accept", [menu("PrivacyAccept")], pos=(0, -160), size=(300, 90), color="#2a9d8f"),
    ], color="#1d3557", active=False)


def wheel_button():
    # The fortune wheel is a scene of its own, reached through the menu's loading overlay.
    return button("WheelButton", "Fortune Wheel", [bind(p("LoadingOverlay"), "LoadingManager", "LoadScene", "Wheel")],
                  anchor=(0, 0), pos=(170, 320), size=(260, 80), color="#e9c46a")


def main_panel():
    column = [
        ("PlayButton", "Play", "Play", "#e76f51"),
        ("GarageButton", "Garage", "OpenGarage", "#3d405b"),
        ("ShopButton", "Shop", "shop", "#3d405b"),
        ("FreeCoinsButton", "Free Coins +200", "RewardedAds", "#f4a261"),
    ]
    side = [
        ("SettingsButton", "Settings", "Setting_on"),
        ("RateUsButton", "Rate Us", "RateUs"),
        ("MoreButton", "More Games", "More"),
        ("PrivacyButton", "Privacy", "Privay"),
        ("ExitButton", "Exit", "Exit"),
    ]
    return panel("Main_Penal", [
        label("Title", "<size=72>Hearthday</size>", anchor=(0.5, 1), pos=(0, -110), size=(900, 120)),
        label("PlayerName", "", anchor=(0, 1), pos=(260, -60), size=(460, 60), font=30),
        label("PlayerAge", "", anchor=(0, 1), pos=(260, -115), size=(460, 60), font=30),
        coin_label("TotalScore", (-200, -60)),
    ] + [button(name, caption, [menu(method)], pos=(0, 180 - 130 * i), size=(420, 100), color=color)
         for i, (name, caption, method, color) in enumerate(column)]
      + [button(name, caption, [menu(method)], anchor=(1, 0), pos=(-170, 520 - 100 * i), size=(260, 80))
         for i, (name, caption, method) in enumerate(side)]
      + reward_controls()
      + [wheel_button()],
        color="#264653", active=False)


def mode_panel():
    return panel("Mode_Selection", [
        label("Title", "Choose a mode", pos=(0, 300), font=56),
        coin_label("TotalScoreModes", (-200, -60)),
        # The custom banner comes up with this panel at the bottom left: its controls stand clear.
        button("CareerButton", "Career", [menu("CareerMode")], pos=(-260, 80), size=(420, 200), color="#e76f51"),
        button("FreeButton", "Free Ride", [menu("FreeMode")], pos=(260, 80), size=(420, 200), color="#2a9d8f"),
        button("BackButton", "Back", [menu("Mode_Selection_Back")], anchor=(0, 1), pos=(160, -90)),
    ], color="#264653", active=False)


def level_button(i):
    col, row = i % 7, i // 7
    b = button("Level%d" % (i + 1), "Level %d" % (i + 1), [menu("SelectLevel", i)],
               pos=(-750 + 250 * col, 150 - 260 * row), size=(220, 200), color="#457b9d", interactable=False)
    b["children"] += [
        # The lock overlay of a level not yet unlocked.
        obj("Lock", components=[rect(size=(220, 200)), comp("Image", color="#000000b0")],
            children=[label("Caption", "Locked", pos=(0, 30), size=(200, 50), font=26)]),
        # The mark of a level already finished.
        obj("Done", active=False, components=[rect(pos=(0, 70), size=(200, 50)), comp("Image", color="#2a9d8f")],
            children=[label("Caption", "\u2713 Done", size=(200, 50), font=26)]),
        # The watch-a-video badge of the one locked level that a video unlocks.
        button("Badge", "Watch video\nto unlock", [menu("LevelUnlock_RewardedAds")], pos=(0, -45),
               size=(200, 90), color="#f4a261", active=False),
    ]
    return b


def level_panel():
    return panel("Level_SelectionPenal", [
        label("Title", "Choose a level", anchor=(0.5, 1), pos=(0, -90), font=56),
        coin_label("TotalScoreLevels", (-200, -60)),
        obj("Grid", components=[stretch()], children=[level_button(i) for i in range(LEVEL_COUNT)]),
        button("Next_Btn", "Start", [menu("Load_GamePlay")], anchor=(1, 0), pos=(-200, 100), size=(300, 100),
               color="#e76f51", active=False),
        button("BackButton", "Back", [menu("Level_Selection_Back")], anchor=(0, 0), pos=(160, 90)),
    ], color="#264653", active=False)


def settings_panel():
    # The menu's own rows (the sound switch and the menu music, not stored) come first; the
    # Main_Menu tints the driving-control choices.
    sound_rows = [
        label("SoundCaption", "Sound", pos=(LEFT_CAPTION_X, 300), size=(300, 60), font=30),
        # The visible state is the current one; tapping it switches to the other.
        button("Sound_On_BTN", "On", [menu("SoundOFF")], pos=(LEFT_CONTROL_X, 300), size=(220, 64), color="#2a9d8f"),
        button("Sound_Off_Btn", "Off", [menu("SoundON")], pos=(LEFT_CONTROL_X, 300), size=(220, 64), color="#9d0208",
               active=False),
        label("MusicCaption", "Menu music", pos=(LEFT_CAPTION_X, 220), size=(300, 60), font=30),
        obj("Music_Slider_", components=[rect(pos=(LEFT_CONTROL_X, 220), size=(340, 40)),
                                         comp("Slider", value=1, onValueChanged=[menu("Music_Slider")])]),
    ]
    driving = ([menu("BtnControls"), bind(CANVAS, "DrivingControlChoice", "UseButtons")],
               [menu("SteeringControls"), bind(CANVAS, "DrivingControlChoice", "UseSteeringWheel")])
    settings, _ = shared_settings_panel("SettingPenal", p("SettingPenal"), [menu("Setting_Off")], driving,
                                        sound_rows, sound_rows_height=160)
    return settings


def exit_panel():
    return panel("Exit_Penal", [
        label("Title", "Leave the game?", pos=(0, 120), font=48),
        button("YesButton", "Yes", [menu("ExitYes")], pos=(-160, -40), color="#9d0208"),
        button("NoButton", "No", [menu("ExitNo")], pos=(160, -40), color="#2a9d8f"),
    ], color="#1b262c", active=False)


def shop_panel():
    shopping = "MenuCanvas/ShopController"
    return panel("Shop", [
        label("Title", "Shop", pos=(0, 300), font=56),
        button("CoinVideoButton", "Watch a video: +200 coins", [menu("RewardedAds")], pos=(0, 120),
               size=(600, 110), color="#f4a261"),
        button("CarsButton", "Cars in the garage", [bind(shopping, "Shopping", "HideShop"), menu("OpenGarage")],
               pos=(0, -20), size=(600, 110)),
        # The shop's close control.
        button("CloseButton", "Close", [bind(shopping, "Shopping", "HideShop")], pos=(0, -220)),
    ], color="#3d405b", active=False)


def notice(name, text):
    return panel(name, [label("Text", text, size=(900, 100), font=34)], color="#000000d0", active=False,
                 anchor=(0.25, 0.4), anchor_max=(0.75, 0.6))


def card(size, color="#264653"):
    """The opaque card of a notice whose panel dims the screen around it."""
    return obj("Card", components=[rect(size=size), comp("Image", color=color)])


def reward_panel():
    # It may come up over the shop: the screen beneath is dimmed, the notice itself opaque.
    return panel("RewardPenal", [
        card((800, 360)),
        label("Title", "+200 coins!", pos=(0, 80), font=56, color="yellow"),
        button("OkButton", "OK", [menu("OkReward")], pos=(0, -80)),
    ], color="#000000b0", active=False)


# ---- Daily rewards and the rate-us prompt ----
DAILY = p("DailyRewards")
RATE_US = p("RateUsController")

# The seven days of the daily-reward calendar: (kind, amount); kinds 0 Cash, 1 Diamond.
# Cash goes to the "Coins" balance the garage spends; diamonds to a "Diamonds" balance of their own.
DAILY_DAYS = [(0, 100), (0, 150), (1, 5), (0, 250), (0, 300), (1, 10), (0, 1000)]
DAILY_CASH_KEY = "Coins"
DAILY_DIAMOND_KEY = "Diamonds"
DAILY_ICONS = {"iconCashSprite": "daily-cash", "iconDiamondSprite": "daily-diamond",
               "iconSpecialSprite": "daily-special"}
STAR_COUNT = 5


def reward_controls():
    """The main panel's controls that open the daily rewards and the rate-us prompt."""
    return [
        button("DailyRewardsButton", "Daily Rewards", [bind(DAILY, "KW_DailyRewards", "OpenDailyRewards")],
               anchor=(0, 0), pos=(170, 220), size=(260, 80), color="#f4a261"),
        button("RateGameButton", "Rate the Game", [bind(RATE_US, "RateUsScreen", "ShowRateUs")],
               anchor=(0, 0), pos=(170, 120), size=(260, 80)),
    ]


def day_button(index, kind, amount):
    # The labels and icon are written by the button itself when it starts.
    path = p("DailyRewardPanel", "Days", "Day%d" % (index + 1))
    return obj("Day%d" % (index + 1), components=[
        rect(pos=(-720 + 240 * index, 40), size=(220, 280)), comp("Image", color="#3d405b"),
        comp("Button", interactable=False, onClick=[bind(DAILY, "KW_DailyRewards", "ClaimReward")]),
        comp("KW_DailyRewardButton", _reward=kind, rewardDay=index, rewardValue=amount,
             rewardIcon=path + "/Icon", rewardText=path + "/RewardText", dayText=path + "/DayText",
             claimedMark=path + "/Claimed")], children=[
        label("DayText", "", pos=(0, 105), size=(200, 50), font=30),
        obj("Icon", components=[rect(pos=(0, 10), size=(120, 120)), comp("Image")]),
        label("RewardText", "", pos=(0, -95), size=(210, 50), font=24),
        # Over the icon once the day's reward was claimed.
        obj("Claimed", active=False, components=[rect(pos=(0, 10), size=(200, 64)), comp("Image", color="#2a9d8f")],
            children=[label("Caption", "\u2713 Claimed", size=(200, 64), font=28)]),
    ])


def daily_reward_panel():
    daily = panel("DailyRewardPanel", [
        label("Title", "Daily Rewards", pos=(0, 330), font=56, color="yellow"),
        obj("Days", components=[stretch()],
            children=[day_button(i, kind, amount) for i, (kind, amount) in enumerate(DAILY_DAYS)]),
        # Shown while the next reward is not ready yet.
        obj("RemainingTime", active=False, components=[rect(pos=(0, -220), size=(700, 80))],
            children=[label("Timer", "", size=(700, 70), font=36)]),
        button("ClaimButton", "Claim", [bind(DAILY, "KW_DailyRewards", "ClaimReward")], pos=(0, -220),
               size=(320, 100), color="#2a9d8f", active=False),
        # At the bottom, clear of the balances the menu and the garage show top right.
        button("CloseButton", "Close", [bind(DAILY, "KW_DailyRewards", "CloseDailyRewards")], pos=(0, -360)),
    ], color="#1d3557", active=False)
    # A reward that comes ready while the garage is open comes up over the garage's own canvas.
    daily["components"].append(comp("Canvas", sortingOrder=2))
    return daily


def daily_rewards_controller():
    days = p("DailyRewardPanel", "Days")
    return obj("DailyRewards", components=[
        comp("KW_DailyRewards", rewardsCanvas=p("DailyRewardPanel"),
             remainingTimeObject=p("DailyRewardPanel", "RemainingTime"),
             claimButton=p("DailyRewardPanel", "ClaimButton"), rewardMethods=DAILY,
             rewardsButton=[days + "/Day%d" % (i + 1) for i in range(len(DAILY_DAYS))],
             Timer=p("DailyRewardPanel", "RemainingTime", "Timer"), **DAILY_ICONS),
        comp("KW_CustomRewardMethods", cashRewardID=DAILY_CASH_KEY, diamondRewardID=DAILY_DIAMOND_KEY,
             cashBalanceLabels=[p("Main_Penal", "TotalScore"), p("Mode_Selection", "TotalScoreModes"),
                                p("Level_SelectionPenal", "TotalScoreLevels")]),
    ])


def star_button(index):
    b = button("Star%d" % (index + 1), "", [bind(RATE_US, "RateUsScreen", "RateStar", index)],
               pos=(-360 + 180 * index, 40), size=(150, 150), color="#6c757d")
    # The lit star, shown for the tapped star and every star before it.
    b["children"].append(obj("Lit", active=False, components=[rect(size=(150, 150)), comp("Image", color="yellow")]))
    return b


def rate_us_panel():
    return panel("RateUsPanel", [
        label("Title", "Enjoying Hearthday?", pos=(0, 280), font=56),
        label("Body", "Tap a star to rate the game.", pos=(0, 190), size=(900, 60), font=30),
        obj("Stars", components=[stretch()], children=[star_button(i) for i in range(STAR_COUNT)]),
        # No action of its own: a star tap sets what it does.
        button("OkayButton", "OK", pos=(0, -200), size=(300, 90), color="#2a9d8f"),
    ], color="#000000d0", active=False)


def rate_us_controller():
    # RateUS stays empty: the rating page is this app's store page, built from StoreSite and the app identifier.
    return obj("RateUsController", components=[
        comp("RateUsScreen", rateUsPanel=p("RateUsPanel"), okayButton=p("RateUsPanel", "OkayButton"),
             starsImages=[p("RateUsPanel", "Stars", "Star%d" % (i + 1), "Lit") for i in range(STAR_COUNT)],
             StoreSite=STORE_SITE)])


def loading_overlay():
    return obj("LoadingOverlay", components=[stretch(), comp("LoadingManager", LoadingPanel=p("LoadingOverlay", "LoadingPanel"),
                                                          sliderBar=p("LoadingOverlay", "LoadingPanel", "Bar"))],
               children=[panel("LoadingPanel", [
                   label("Title", "Loading...", pos=(0, 60), font=40),
                   obj("Bar", components=[rect((0.5, 0.5), (0, -20), (700, 30)), comp("Slider")]),
               ], color="#000000", active=False)])


def main_menu_component():
    return comp(
        "Main_Menu",
        Main_Penal=p("Main_Penal"), Mode_Selection=p("Mode_Selection"),
        Level_SelectionPenal=p("Level_SelectionPenal"), SettingPenal=p("SettingPenal"), Exit_Penal=p("Exit_Penal"),
        PrivacyPenal=p("PrivacyPenal"), AgePenal=p("AgePenal"), RewardPenal=p("RewardPenal"),
        adsnotimage=p("adsnotimage"), adsnotavailable=p("adsnotavailable"),
        Next_Btn=p("Level_SelectionPenal", "Next_Btn"),
        Lvl_Btns=[p("Level_SelectionPenal", "Grid", "Level%d" % (i + 1)) for i in range(LEVEL_COUNT)],
        locked_Btns=[p("Level_SelectionPenal", "Grid", "Level%d" % (i + 1), "Lock") for i in range(LEVEL_COUNT)],
        rewardedimg=[p("Level_SelectionPenal", "Grid", "Level%d" % (i + 1), "Badge") for i in range(LEVEL_COUNT)],
        finished_Marks=[p("Level_SelectionPenal", "Grid", "Level%d" % (i + 1), "Done") for i in range(LEVEL_COUNT)],
        TotalScore=p("Main_Penal", "TotalScore"), TotalScoreModes=p("Mode_Selection", "TotalScoreModes"),
        TotalScoreLevels=p("Level_SelectionPenal", "TotalScoreLevels"),
        AgeSlider=p("AgePenal", "AgeSlider"), ageText=p("AgePenal", "ageText"),
        inputFieldName=p("AgePenal", "InputFieldName"), NameText=p("AgePenal", "NameText"),
        PlayerName=p("Main_Penal", "PlayerName"), PlayerAge=p("Main_Penal", "PlayerAge"),
        Sound_On_BTN=p("SettingPenal", "Sound_On_BTN"), Sound_Off_Btn=p("SettingPenal", "Sound_Off_Btn"),
        Music_Slider_=p("SettingPenal", "Music_Slider_"), Music="MenuMusic", Btn_Click="click",
        btn=p("SettingPenal", "btn"), steering=p("SettingPenal", "steering"),
        Garage="Garage", FreeModeNext="Garage",
        StoreSite=STORE_SITE, DeveloperName=DEVELOPER_NAME, PrivacyPolicyUrl=PRIVACY_POLICY_URL)


def menu_canvas():
    return obj(CANVAS, components=[stretch(), comp("Canvas"), main_menu_component(), comp("DrivingControlChoice"),
                                   comp("AudioSource", clip="click", clipLength=0.15)], children=[
        main_panel(), mode_panel(), level_panel(), scene_props.slide_in(settings_panel(), scene_props.FROM_TOP),
        scene_props.slide_in(exit_panel(), scene_props.FROM_BOTTOM, panel_path=p("Exit_Penal"), close_on="YesButton"),
        profile_panel(), privacy_panel(),
        obj("ShopController", components=[comp("Shopping", Shop=p("Shop")),
                                          comp("AudioSource", clip="click", clipLength=0.15)]),
        shop_panel(),
        reward_panel(),
        daily_rewards_controller(), daily_reward_panel(),
        rate_us_controller(), rate_us_panel(),
        notice("adsnotimage", "The video is not ready yet. Please try again in a moment."),
        notice("adsnotavailable", "Ads is not available right now."),
        loading_overlay(),
    ])


def car_model(index, color):
    """The garage's car of that index: the same models the cars in the town are drawn with."""
    kind = town_dressing.CAR_KINDS[index]
    wheels = [obj("Wheel%d" % n, pos=[x, town_dressing.WHEEL_RADIUS, z], components=[town_dressing.wheel_model()])
              for n, (_, x, z) in enumerate(town_dressing.wheel_spots(kind))]
    return obj("Bus%d" % index, rot=[0, 35, 0], active=index == 0, children=town_dressing.car_body(kind, color) + wheels)


def garage():
    ui = "Garage/BusSelectionPenal"

    def tag(name, pos, text, color):
        # A tag whose first child carries its text.
        return obj(name, components=[rect((0.5, 0), pos, (360, 80)), comp("Image", color=color)],
                   children=[label("Amount", text, size=(340, 70), font=34)])

    return obj("Garage", active=False, components=[
        comp("BusSelection", _Bus=["Garage/Showroom/Bus%d" % i for i in range(len(CAR_COLORS))],
             _leftButton=ui + "/LeftButton", _rightButton=ui + "/RightButton",
             _select=ui + "/SelectButton", _buy=ui + "/BuyButton", _price=ui + "/PriceTag",
             _coins=ui + "/CoinsTag", _notEnoughPanel=ui + "/NotEnoughPanel", _BusSelectionPenal=ui,
             _mainMenuPanel=p("Main_Penal"), _levelSelectionPanel=p("Level_SelectionPenal")),
        comp("AudioSource", clip="click", clipLength=0.15)], children=[
        obj("Showroom", children=[obj("Floor", pos=[0, -0.05, 0], scale=[9, 0.1, 9], shape="cylinder",
                                      color="#adb5bd")]
            + [car_model(i, color) for i, color in enumerate(CAR_COLORS)]),
        obj("BusSelectionPenal", components=[stretch(), comp("Canvas", sortingOrder=1)], children=[
            label("Title", "Garage", anchor=(0.5, 1), pos=(0, -80), font=56),
            obj("CoinsTag", components=[rect((1, 1), (-220, -70), (360, 80)), comp("Image", color="#00000080")],
                children=[label("Amount", " 0", size=(340, 70), font=34, color="yellow")]),
            button("LeftButton", "<", [bind("Garage", "BusSelection", "left")], anchor=(0, 0.5), pos=(140, 0),
                   size=(140, 140), active=False),
            button("RightButton", ">", [bind("Garage", "BusSelection", "right")], anchor=(1, 0.5), pos=(-140, 0),
                   size=(140, 140)),
            # Buy and Select stand above the standard banner's place at the bottom centre.
            tag("PriceTag", (0, 320), "0", "#00000080"),
            button("BuyButton", "Buy", [bind("Garage", "BusSelection", "buy")], anchor=(0.5, 0), pos=(0, 200),
                   size=(320, 100), color="#e76f51", active=False),
            button("SelectButton", "Select", [bind("Garage", "BusSelection", "select")], anchor=(0.5, 0),
                   pos=(0, 200), size=(320, 100), color="#2a9d8f"),
            button("BackButton", "Back", [bind("Garage", "BusSelection", "back")], anchor=(0, 0), pos=(160, 90)),
            *scene_props.garage_controls(),
            panel("NotEnoughPanel", [
                label("Text", "Not enough coins", pos=(0, 40), font=40),
                button("OkButton", "OK", [bind("Garage", "BusSelection", "exitNotEnough")], pos=(0, -60)),
            ], color="#000000d0", active=False, anchor=(0.3, 0.35), anchor_max=(0.7, 0.65)),
        ]),
    ] + scene_props.garage_props())


def scene():
    return [
        obj("MainCamera", pos=[0, 2.2, -9], rot=[8, 0, 0], components=[comp("Camera", background="#8ecae6")]),
        obj("Sun", pos=[0, 30, 0], rot=[50, 30, 0]),
        obj("MenuMusic", components=[comp("AudioSource", clip="menu-music", loop=True, playOnAwake=True,
                                          volume=1, clipLength=120)]),
        menu_canvas(),
        garage(),
    ]


def write(content_dir=CONTENT):
    write_scene(os.path.join(content_dir, "scenes", "main_menu.json"), __file__, "MainMenu", scene())


if __name__ == "__main__":
    write()
