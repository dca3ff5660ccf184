// The shop companion: the menu's shop control shows the panel without a sound; closing it
// plays the companion's own sound and hides it; the menu reaches it through its instance.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/Shopping.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

class ShoppingTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    hd::GameObject* root = e().createObject("ShopCompanion");
    shopping = root->addComponent<Shopping>();
    sound = root->addComponent<hd::AudioSource>();
    sound->clip = "shop-click";
    shopping->Shop = e().createObject("Shop");
    shopping->Shop->setActive(false);
    menu = add<Main_Menu>("MenuCanvas");
    frames(1);
  }
  Shopping* shopping = nullptr;
  hd::AudioSource* sound = nullptr;
  Main_Menu* menu = nullptr;
};

TEST_F(ShoppingTest, TheMenuOpensTheShopSilentlyAndClosingItPlaysTheCompanionsSound) {
  ASSERT_EQ(Shopping::instance, shopping);
  menu->shop();
  EXPECT_TRUE(shopping->Shop->activeSelf());
  EXPECT_FALSE(sound->isPlaying());
  shopping->HideShop();
  EXPECT_FALSE(shopping->Shop->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(ShoppingTest, TheInstanceGoesWithItsObject) {
  e().destroy(shopping->gameObject());
  frames(1);
  EXPECT_EQ(Shopping::instance, nullptr);
  menu->shop();  // nothing to open, nothing to crash
}

}  // namespace
