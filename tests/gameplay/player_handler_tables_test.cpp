// The task dispatcher's tables (trigger volumes, exit tags, press order), checked against the
// design's own lists and through trigger entries, exits and button presses in a small scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace {

using Entry = PlayerHandler::Entry;
constexpr Entry F = Entry::FlagAndButton;
constexpr Entry BF = Entry::ButtonThenFlag;
constexpr Entry S = Entry::Special;

struct TriggerCase {
  const char* tag;
  const char* flag;  // "" when the row raises no flag
  Entry entry;
};

// Trigger volumes in the order the dispatcher tests them.
const std::vector<TriggerCase> kTriggers = {
    {"WashRoom", "WashRoomCheck", F},        {"Child", "Kids", F},
    {"Baking", "Kitchen", F},                {"FoodServe", "FoodServe", F},
    {"Home", "", S},                         {"Kitchen", "KitchenBack", F},
    {"BoyCloth", "BoyCloth", F},             {"BoyCar", "BoyCar", F},
    {"GirlCloth", "GirlCloth", F},           {"GirlCar", "GirlCar", F},
    {"CarActive", "CarIn", F},               {"ChildDrop", "SchoolDrop", S},
    {"ShopingDrop", "ShopingDrop", S},       {"Pharmacyin", "pharmacyin", F},
    {"Trolly", "TrollyActive", F},           {"ItemPick", "ItemActive", F},
    {"ShopingOut", "ShopingOut", F},         {"Pharmacyout", "pharmacyout", F},
    {"MotherCloth", "MotherCloth", F},       {"VacumePick", "VacumePick", S},
    {"WashDish", "WashDish", F},             {"TrashPick", "TrashPick", F},
    {"TrashDrop", "TrashDrop", F},           {"ManagerTalk", "ManagerTalk", F},
    {"AtmCash", "AtmCash", F},               {"CarBuy", "CarBuy", F},
    {"Lunch", "LunchBaking", F},             {"Dinner", "Dinnerbacking", F},
    {"comechild", "comechild", F},           {"ChildPick", "ChildPick", S},
    {"ChildHomeDrop", "", S},                {"LunchPick", "LunchPick", F},
    {"LunchServe", "LunchServe", F},         {"lunhpick", "LunhPick", F},
    {"lunhserve", "LunhServe", F},           {"DogPick", "PetPurchase", F},
    {"PetShopOut", "PetShopOut", F},         {"ParkStay", "ParkStay", F},
    {"ParkCutScene", "ParkCutScene", F},     {"BackHome", "BackHome", F},
    {"ParkReachHome", "ParkReachHome", F},   {"HomeWork", "HomeWork", F},
    {"WatchTv", "WatchTv", F},               {"MotherCloth1", "MotherClothChange", F},
    {"MomSleep", "MomSleep", F},             {"sleepingmom", "sleepingmom", F},
    {"GirlSleep", "GirlSleep", BF},          {"BoySleep", "BoySleep", F},
    {"ChildBad", "ChildBad", F},             {"DoctorMetting", "DoctorMetting", F},
    {"DropChildEnd", "DropChildEnd", F},     {"Dropmedicine", "dropmedicine", F},
};

// Leaving a volume with one of these tags hides the action button.
const std::vector<std::string_view> kExitTags = {
    "WashRoom",  "Child",       "Baking",      "FoodServe",  "Home",       "Kitchen",
    "BoyCloth",  "BoyCar",      "GirlCloth",   "CarActive",  "ChildDrop",  "ShopingDrop",
    "Trolly",    "ItemPick",    "ShopingOut",  "MotherCloth", "VacumePick", "WashDish",
    "TrashPick", "TrashDrop",   "ManagerTalk", "AtmCash",    "CarBuy",     "Lunch",
};

struct PressCase {
  const char* flag;
  const char* handler;
  double delay;
};

// The order in which a press tests the flags, with the handler each schedules.
const std::vector<PressCase> kPressOrder = {
    {"WashRoomCheck", "WashRoom", 3},         {"Kids", "ChildWake", 2},
    {"Kitchen", "BakingFood", 2},             {"FoodServe", "FoodServeTable", 2},
    {"KitchenBack", "KitchenFirst", 2},       {"BoyCloth", "BoyClothChange", 3},
    {"BoyCar", "BoyCarDrop", 3},              {"GirlCloth", "GirlClothChange", 3},
    {"GirlCar", "GirlCarDrop", 3},            {"CarIn", "CarActive", 3},
    {"SchoolDrop", "ChildDropPoint", 3},      {"ShopingDrop", "ShopingCenterDrop", 3},
    {"pharmacyin", "Pharmacyinn", 3},         {"TrollyActive", "TrollyPick", 2},
    {"ItemActive", "ItemPick", 2},            {"ShopingOut", "ShopingOutWait", 2},
    {"pharmacyout", "Pharmacyout", 2},        {"MotherCloth", "MotherClothWait", 2},
    {"VacumePick", "VacumePickWait", 2},      {"WashDish", "WashDishWait", 2},
    {"TrashPick", "TrashPickWait", 2},        {"TrashDrop", "TrashDropWait", 2},
    {"ManagerTalk", "ManagerTalkWait", 2},    {"AtmCash", "AtmCashWait", 2},
    {"CarBuy", "CarBuyWait", 2},              {"LunchBaking", "LunchWait", 2},
    {"Dinnerbacking", "dinnerwait", 2},       {"comechild", "Comechild", 2},
    {"LunhPick", "lunchpickwait", 2},         {"LunhServe", "lunchservewait", 2},
    {"LunchPick", "LunchPickWait", 2},        {"LunchServe", "LunchServeWait", 2},
    {"PetPurchase", "PetPurchaseWait", 2},    {"PetShopOut", "PetShopOutWait", 2},
    {"ParkStay", "ParkStayWait", 2},          {"ParkCutScene", "ParkCutSceneWait", 2},
    {"BackHome", "BackHomeWait", 2},          {"ParkReachHome", "ParkReachHomeWait", 2},
    {"HomeWork", "HomeWorkWait", 2},          {"WatchTv", "WatchTvWait", 2},
    {"MotherClothChange", "MotherClothChangeWait", 2}, {"MomSleep", "MomSleepWait", 2},
    {"sleepingmom", "sleepinggmom", 2},       {"GirlSleep", "GirlSleepWait", 2},
    {"BoySleep", "BoySleepWait", 2},          {"ChildBad", "ChildBadWait", 2},
    {"DoctorMetting", "DoctorMettingWait", 2}, {"DropChildEnd", "DropChildEndWait", 2},
    {"dropmedicine", "dropMedicine", 2},
};

// Every task flag by name, bound to the static it must be (the name is the member's own).
struct FlagRef {
  const char* name;
  bool* flag;
};
#define HD_FLAG(x) FlagRef{#x, &PlayerHandler::x}
const std::vector<FlagRef> kFlags = {
    HD_FLAG(WashRoomCheck), HD_FLAG(Kids), HD_FLAG(Kitchen), HD_FLAG(FoodServe), HD_FLAG(KitchenBack),
    HD_FLAG(BoyCloth), HD_FLAG(BoyCar), HD_FLAG(GirlCloth), HD_FLAG(GirlCar), HD_FLAG(CarIn),
    HD_FLAG(SchoolDrop), HD_FLAG(ShopingDrop), HD_FLAG(pharmacyin), HD_FLAG(TrollyActive),
    HD_FLAG(ItemActive), HD_FLAG(ShopingOut), HD_FLAG(pharmacyout), HD_FLAG(MotherCloth),
    HD_FLAG(VacumePick), HD_FLAG(WashDish), HD_FLAG(TrashPick), HD_FLAG(TrashDrop), HD_FLAG(ManagerTalk),
    HD_FLAG(AtmCash), HD_FLAG(CarBuy), HD_FLAG(LunchBaking), HD_FLAG(Dinnerbacking), HD_FLAG(comechild),
    HD_FLAG(LunhPick), HD_FLAG(LunhServe), HD_FLAG(LunchPick), HD_FLAG(LunchServe), HD_FLAG(PetPurchase),
    HD_FLAG(PetShopOut), HD_FLAG(ParkStay), HD_FLAG(ParkCutScene), HD_FLAG(BackHome),
    HD_FLAG(ParkReachHome), HD_FLAG(HomeWork), HD_FLAG(WatchTv), HD_FLAG(MotherClothChange),
    HD_FLAG(MomSleep), HD_FLAG(sleepingmom), HD_FLAG(GirlSleep), HD_FLAG(BoySleep), HD_FLAG(ChildBad),
    HD_FLAG(DoctorMetting), HD_FLAG(DropChildEnd), HD_FLAG(dropmedicine), HD_FLAG(ChildPick),
};
#undef HD_FLAG

bool* flagRef(std::string_view name) {
  for (const auto& f : kFlags)
    if (name == f.name) return f.flag;
  return nullptr;
}

std::vector<std::string> raisedFlags() {
  std::vector<std::string> out;
  for (const auto& f : kFlags)
    if (*f.flag) out.push_back(f.name);
  return out;
}

void lowerAllFlags() {
  for (const auto& f : kFlags) *f.flag = false;
}

bool isExitTag(std::string_view tag) {
  return std::find(kExitTags.begin(), kExitTags.end(), tag) != kExitTags.end();
}

// ---- The tables as the code holds them -------------------------------------------------

TEST(PlayerHandlerTables, TriggerTableMatchesTheDesignRowByRow) {
  const auto& table = PlayerHandler::triggerTable();
  ASSERT_EQ(kTriggers.size(), 52u);
  EXPECT_EQ(table.size(), kTriggers.size());
  for (std::size_t i = 0; i < std::min(table.size(), kTriggers.size()); ++i) {
    SCOPED_TRACE("trigger row " + std::to_string(i + 1) + " \"" + kTriggers[i].tag + "\"");
    EXPECT_EQ(std::string_view(table[i].tag), kTriggers[i].tag);
    EXPECT_EQ(std::string_view(table[i].flag), kTriggers[i].flag);
    EXPECT_EQ(table[i].entry, kTriggers[i].entry);
  }
}

TEST(PlayerHandlerTables, ExitTagsAreTheTwentyFourOfTheDesign) {
  std::vector<std::string_view> got(PlayerHandler::exitTags().begin(), PlayerHandler::exitTags().end());
  ASSERT_EQ(kExitTags.size(), 24u);
  EXPECT_EQ(got, kExitTags);
}

TEST(PlayerHandlerTables, PressOrderMatchesTheDesignRowByRow) {
  const auto& table = PlayerHandler::pressOrder();
  ASSERT_EQ(kPressOrder.size(), 49u);
  EXPECT_EQ(table.size(), kPressOrder.size());
  for (std::size_t i = 0; i < std::min(table.size(), kPressOrder.size()); ++i) {
    SCOPED_TRACE("press row " + std::to_string(i + 1) + " " + kPressOrder[i].flag);
    EXPECT_EQ(std::string_view(table[i].flag), kPressOrder[i].flag);
    EXPECT_EQ(std::string_view(table[i].handler), kPressOrder[i].handler);
    EXPECT_DOUBLE_EQ(table[i].delay, kPressOrder[i].delay);
  }
}

TEST(PlayerHandlerTables, FlagNamedResolvesEveryTaskFlagToItsOwnStatic) {
  for (const auto& row : kPressOrder) {
    SCOPED_TRACE(row.flag);
    EXPECT_EQ(PlayerHandler::flagNamed(row.flag), flagRef(row.flag));
  }
  for (const auto& row : kTriggers) {
    if (*row.flag == '\0') continue;
    SCOPED_TRACE(row.flag);
    EXPECT_EQ(PlayerHandler::flagNamed(row.flag), flagRef(row.flag));
  }
  // Names are exact: tags, handlers and other spellings are not flags.
  for (const char* name : {"", "NoSuchFlag", "washroomcheck", "Comechild", "LunchWait", "Dropmedicine", "WashRoom"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PlayerHandler::flagNamed(name), nullptr);
  }
}

// ---- Behaviour in a small scene ----------------------------------------------------------

class PlayerHandlerTablesScene : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    lowerAllFlags();
    hud = e().createObject("HUD")->addComponent<Game_Play>();
    button = e().createObject("ActionPerformButton");
    button->setActive(false);
    hud->ActionPerformButton = button;
    handler = e().createObject("PlayerHandler")->addComponent<PlayerHandler>();
    frames(1);
    ASSERT_EQ(Game_Play::Game, hud);
    ASSERT_EQ(PlayerHandler::Instance, handler);
  }
  void TearDown() override {
    lowerAllFlags();
    hd::test::EngineTest::TearDown();
  }

  hd::Collider& volume(const std::string& tag) {
    hd::GameObject* o = e().createObject("Volume " + tag);
    o->setTag(tag);
    auto* c = o->addComponent<hd::Collider>();
    c->isTrigger = true;
    return *c;
  }
  // Clears what an earlier row left behind: flags, the button, pending calls and routines.
  void freshRow(bool buttonShown) {
    lowerAllFlags();
    button->setActive(buttonShown);
    handler->cancelInvoke();
    handler->stopAllRoutines();
  }
  std::vector<std::string> pendingPressHandlers() const {
    std::vector<std::string> out;
    for (const auto& row : kPressOrder)
      if (handler->isInvoking(row.handler)) out.push_back(row.handler);
    return out;
  }

  Game_Play* hud = nullptr;
  hd::GameObject* button = nullptr;
  PlayerHandler* handler = nullptr;
};

TEST_F(PlayerHandlerTablesScene, EnteringAFlagRowRaisesExactlyThatFlagAndShowsTheButton) {
  for (const auto& row : kTriggers) {
    if (row.entry == S) continue;
    SCOPED_TRACE(std::string("tag \"") + row.tag + "\"");
    freshRow(false);
    hd::Collider& v = volume(row.tag);
    handler->OnBodyTriggerEnter(v);
    EXPECT_EQ(raisedFlags(), std::vector<std::string>{row.flag});
    EXPECT_TRUE(button->activeSelf());
    // A second entry before any press leaves the same single flag raised.
    handler->OnBodyTriggerEnter(v);
    EXPECT_EQ(raisedFlags(), std::vector<std::string>{row.flag});
    EXPECT_TRUE(button->activeSelf());
    // Entering schedules nothing; only the press does.
    EXPECT_EQ(pendingPressHandlers(), std::vector<std::string>{});
  }
}

TEST_F(PlayerHandlerTablesScene, LeavingHidesTheButtonOnlyForTheListedTagsAndKeepsFlags) {
  for (const auto& row : kTriggers) {
    SCOPED_TRACE(std::string("tag \"") + row.tag + "\"");
    freshRow(true);
    if (bool* f = flagRef(row.flag)) *f = true;
    handler->OnBodyTriggerExit(volume(row.tag));
    EXPECT_EQ(button->activeSelf(), !isExitTag(row.tag));
    if (*row.flag != '\0') {
      EXPECT_EQ(raisedFlags(), std::vector<std::string>{row.flag});
    }
  }
}

TEST_F(PlayerHandlerTablesScene, PressingWithNoFlagRaisedHidesTheButtonAndSchedulesNothing) {
  freshRow(true);
  handler->TakeAction();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(pendingPressHandlers(), std::vector<std::string>{});
}

TEST_F(PlayerHandlerTablesScene, PressingSchedulesTheFlagsHandlerAfterItsDelayAndKeepsTheFlag) {
  constexpr double dt = 1.0 / 60;
  for (const auto& row : kPressOrder) {
    SCOPED_TRACE(std::string(row.flag) + " -> " + row.handler);
    bool* flag = flagRef(row.flag);
    ASSERT_NE(flag, nullptr);
    freshRow(true);
    *flag = true;
    handler->TakeAction();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(*flag) << "pressing must not clear the flag";
    EXPECT_EQ(pendingPressHandlers(), std::vector<std::string>{row.handler});
    if (std::string_view(row.flag) == "Kitchen") {
      EXPECT_TRUE(handler->isInvoking("TextNoteOff"));
    }
    // Still pending two frames before the delay, gone two frames after it.
    frames(static_cast<int>(std::lround(row.delay / dt)) - 2, dt);
    EXPECT_TRUE(handler->isInvoking(row.handler)) << "ran before " << row.delay << " s";
    frames(4, dt);
    EXPECT_FALSE(handler->isInvoking(row.handler)) << "not run by " << row.delay << " s";
  }
}

TEST_F(PlayerHandlerTablesScene, TwoRaisedFlagsScheduleBothHandlers) {
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"WashRoomCheck", "Kids"}, {"WashRoomCheck", "dropmedicine"}, {"SchoolDrop", "ShopingDrop"},
      {"LunhPick", "LunchPick"}, {"comechild", "GirlSleep"},
  };
  auto handlerOf = [](std::string_view flag) {
    for (const auto& row : kPressOrder)
      if (flag == row.flag) return std::string(row.handler);
    return std::string();
  };
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(first) + " + " + second);
    freshRow(true);
    *flagRef(first) = true;
    *flagRef(second) = true;
    handler->TakeAction();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(*flagRef(first));
    EXPECT_TRUE(*flagRef(second));
    EXPECT_EQ(pendingPressHandlers(), (std::vector<std::string>{handlerOf(first), handlerOf(second)}));
  }
}

TEST_F(PlayerHandlerTablesScene, AFlagLeftRaisedByAnEarlierVolumeIsPressedWithTheNextOne) {
  freshRow(false);
  hd::Collider& wash = volume("WashRoom");
  handler->OnBodyTriggerEnter(wash);
  handler->OnBodyTriggerExit(wash);
  EXPECT_FALSE(button->activeSelf());
  handler->OnBodyTriggerEnter(volume("Child"));
  EXPECT_TRUE(button->activeSelf());
  handler->TakeAction();
  EXPECT_EQ(pendingPressHandlers(), (std::vector<std::string>{"WashRoom", "ChildWake"}));
  EXPECT_EQ(raisedFlags(), (std::vector<std::string>{"WashRoomCheck", "Kids"}));
}

// The statics are read by the next scene's objects before its own controllers start.
TEST_F(PlayerHandlerTablesScene, TheInstancePointersGoWithTheirObjects) {
  e().destroy(hud->gameObject());
  e().destroy(handler->gameObject());
  frames(1);
  EXPECT_EQ(Game_Play::Game, nullptr);
  EXPECT_EQ(PlayerHandler::Instance, nullptr);
}

}  // namespace
