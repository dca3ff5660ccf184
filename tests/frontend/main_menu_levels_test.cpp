// The level selection's locks and badges for each stored cleared count: levels 0..count open,
// the one level after them carries the watch-a-video badge, and a count past the last level
// (after the final level is cleared) opens everything without a badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "frontend/LevelCount.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/SettingsKeys.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

class MainMenuLevelsTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    hd::GameObject* root = e().createObject("MenuCanvas");
    root->setActive(false);
    menu = root->addComponent<Main_Menu>();
    for (int i = 0; i < kLevelCount; ++i) {
      hd::GameObject* b = e().createObject("Level" + std::to_string(i + 1), root);
      menu->Lvl_Btns.push_back(b->addComponent<hd::Button>());
      menu->locked_Btns.push_back(e().createObject("Lock", b));
      hd::GameObject* badge = e().createObject("Badge", b);
      badge->setActive(false);
      menu->rewardedimg.push_back(badge);
    }
  }
  // Starts the menu as its scene does.
  void startMenu() {
    menu->gameObject()->setActive(true);
    frames(1);
  }
  std::string unlocked() const {
    std::string s;
    for (int i = 0; i < kLevelCount; ++i) s += menu->Lvl_Btns[i]->interactable ? 'o' : '-';
    return s;
  }
  std::string locks() const {
    std::string s;
    for (int i = 0; i < kLevelCount; ++i) s += menu->locked_Btns[i]->activeSelf() ? 'L' : '.';
    return s;
  }
  int badge() const {
    int at = -1;
    for (int i = 0; i < kLevelCount; ++i)
      if (menu->rewardedimg[i]->activeSelf()) {
        EXPECT_EQ(at, -1) << "more than one badge";
        at = i;
      }
    return at;
  }
  Main_Menu* menu = nullptr;
};

struct CountCase {
  int count;
  const char* unlocked;  // 'o' interactable, '-' not
  const char* locks;     // 'L' lock overlay shown
  int badge;             // the level with the video badge, -1 for none
};

const std::vector<CountCase> kCounts = {
    {0, "o-------------", ".LLLLLLLLLLLLL", 1},
    {1, "oo------------", "..LLLLLLLLLLLL", 2},
    {6, "ooooooo-------", ".......LLLLLLL", 7},
    {12, "ooooooooooooo-", ".............L", 13},
    {13, "oooooooooooooo", "..............", -1},
    {14, "oooooooooooooo", "..............", -1},
    {40, "oooooooooooooo", "..............", -1},
};

TEST_F(MainMenuLevelsTest, MenuStartOpensLevelsUpToTheClearedCount) {
  for (const CountCase& c : kCounts) {
    SCOPED_TRACE("Level_Cleared_Count " + std::to_string(c.count));
    TearDown();
    SetUp();
    keys::Level_Cleared_Count.set(c.count);
    startMenu();
    EXPECT_EQ(unlocked(), c.unlocked);
    EXPECT_EQ(locks(), c.locks);
    EXPECT_EQ(badge(), c.badge);
    EXPECT_EQ(Main_Menu::instance, menu);
  }
}

TEST_F(MainMenuLevelsTest, RefreshMovesTheBadgeToTheNextLockedLevel) {
  keys::Level_Cleared_Count.set(2);
  startMenu();
  keys::Level_Cleared_Count.set(3);
  menu->RefreshData();
  EXPECT_EQ(unlocked(), "oooo----------");
  EXPECT_EQ(locks(), "....LLLLLLLLLL");
  EXPECT_EQ(badge(), 4);
}

TEST_F(MainMenuLevelsTest, ShortOrMissingListsDoNotBreakTheRefresh) {
  menu->rewardedimg.resize(3);
  menu->locked_Btns[5] = nullptr;
  keys::Level_Cleared_Count.set(6);
  startMenu();
  EXPECT_EQ(unlocked(), "ooooooo-------");
  EXPECT_EQ(badge(), -1);  // the badge list stops before level 7
}

TEST_F(MainMenuLevelsTest, ChoosingALevelOutsideTheListStoresNothing) {
  startMenu();
  menu->SelectLevel(3);
  EXPECT_EQ(keys::Levels.get(), 3);
  for (int bad : {-1, kLevelCount, 99}) {
    menu->SelectLevel(bad);
    EXPECT_EQ(keys::Levels.get(), 3) << bad;
  }
}

}  // namespace
