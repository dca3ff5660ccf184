// Which menu operations play the click one-shot, and how many times: the panel and settings
// buttons click (the mode-choice back button twice), while the profile, reward-panel, notice,
// tint, slider and shop operations stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "frontend/Main_Menu.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

// Calls the menu's operations directly and counts the click sounds each one starts. The menu is
// built on an inactive object, given its audio source and click clip, then activated and run for
// one frame. Counting relies on the audio system's list of started sounds, which is emptied before
// every call. One menu serves the whole table, so an operation runs in whatever state the rows
// before it left.
class MainMenuClicksTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    hd::GameObject* root = e().createObject("MenuCanvas");
    root->setActive(false);
    menu = root->addComponent<Main_Menu>();
    root->addComponent<hd::AudioSource>();
    menu->Btn_Click = "menu-click";
    root->setActive(true);
    frames(1);
  }
  // Takes a pointer to a member function without arguments, so one table can cover the operations;
  // SelectLevel needs an index and has a test of its own.
  int clicksOf(void (Main_Menu::*operation)()) {
    e().audio().started.clear();
    (menu->*operation)();
    int n = 0;
    // A sound adds one when it is a one-shot and plays the click clip; other sounds are ignored.
    for (const hd::PlayedSound& s : e().audio().started) n += s.oneShot && s.clip == "menu-click";
    return n;
  }
  Main_Menu* menu = nullptr;
};

struct ClickCase {
  const char* name;
  void (Main_Menu::*operation)();
  int clicks;
};

// The rows with 0 matter as much as the others: they fail if a silent operation gains a click.
const std::vector<ClickCase> kClicks = {
    {"Play", &Main_Menu::Play, 1},
    {"Mode_Selection_Back", &Main_Menu::Mode_Selection_Back, 2},
    {"CareerMode", &Main_Menu::CareerMode, 1},
    {"FreeMode", &Main_Menu::FreeMode, 1},
    {"Character_Back", &Main_Menu::Character_Back, 1},
    {"Setting_on", &Main_Menu::Setting_on, 1},
    {"Setting_Off", &Main_Menu::Setting_Off, 1},
    {"SoundOFF", &Main_Menu::SoundOFF, 1},
    {"SoundON", &Main_Menu::SoundON, 1},
    {"Exit", &Main_Menu::Exit, 1},
    {"ExitNo", &Main_Menu::ExitNo, 1},
    {"RateUs", &Main_Menu::RateUs, 1},
    {"More", &Main_Menu::More, 1},
    {"Privay", &Main_Menu::Privay, 1},
    {"buttonClicked", &Main_Menu::buttonClicked, 1},
    {"OnInputFieldValueChanged", &Main_Menu::OnInputFieldValueChanged, 0},
    {"OnSliderValueChanged", &Main_Menu::OnSliderValueChanged, 0},
    {"Save", &Main_Menu::Save, 0},
    {"PrivacyAccept", &Main_Menu::PrivacyAccept, 0},
    {"RefreshData", &Main_Menu::RefreshData, 0},
    {"OkReward", &Main_Menu::OkReward, 0},
    {"adsdisable", &Main_Menu::adsdisable, 0},
    {"imageoff", &Main_Menu::imageoff, 0},
    {"Music_Slider", &Main_Menu::Music_Slider, 0},
    {"BtnControls", &Main_Menu::BtnControls, 0},
    {"SteeringControls", &Main_Menu::SteeringControls, 0},
    {"shop", &Main_Menu::shop, 0},
    {"RewardedAds", &Main_Menu::RewardedAds, 0},
    {"LevelUnlock_RewardedAds", &Main_Menu::LevelUnlock_RewardedAds, 0},
};

TEST_F(MainMenuClicksTest, EachOperationPlaysTheClickItsButtonShould) {
  for (const ClickCase& c : kClicks) EXPECT_EQ(clicksOf(c.operation), c.clicks) << c.name;
}

TEST_F(MainMenuClicksTest, SelectingALevelClicksOnce) {
  e().audio().started.clear();
  menu->SelectLevel(0);
  // Stricter than clicksOf(): a second sound of whatever kind would fail here. It also guards the
  // read of the first entry below.
  ASSERT_EQ(e().audio().started.size(), 1u);
  EXPECT_EQ(e().audio().started[0].clip, "menu-click");
}

}  // namespace
