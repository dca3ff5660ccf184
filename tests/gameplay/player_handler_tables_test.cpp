// The task dispatcher's tables (trigger volumes, press order), read off the one list of task
// flags: checked for what a slip in a row would break, and run through trigger entries, exits
// and button presses in a small scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace {

using Entry = PlayerHandler::Entry;
using Leave = PlayerHandler::Leave;
using TaskFlag = PlayerHandler::TaskFlag;

const std::vector<TaskFlag>& rows() { return PlayerHandler::taskFlags(); }

const TaskFlag* rowOf(std::string_view name) {
  for (const TaskFlag& f : rows())
    if (name == f.name) return &f;
  return nullptr;
}

std::vector<std::string> raisedFlags() {
  std::vector<std::string> out;
  for (const TaskFlag& f : rows())
    if (*f.flag) out.push_back(f.name);
  return out;
}

void lowerAllFlags() {
  for (const TaskFlag& f : rows()) *f.flag = false;
}

// ---- The tables as the code holds them -------------------------------------------------

class PlayerHandlerTables : public ::testing::Test {
 protected:
  void SetUp() override { game::registerGameTypes(); }
  const hd::TypeInfo& type() const { return *hd::TypeRegistry::global().find("PlayerHandler"); }
};

// A repeated tag would route one volume to two rows; a repeated name, one static to two rows.
TEST_F(PlayerHandlerTables, FlagNamesTriggerTagsAndStaticsAreEachUsedOnce) {
  std::set<std::string_view> names, tags;
  std::set<const bool*> statics;
  for (const TaskFlag& f : rows()) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(names.insert(f.name).second) << "flag named twice";
    EXPECT_TRUE(statics.insert(f.flag).second) << "static on two rows";
  }
  for (const auto& t : PlayerHandler::triggerTable()) {
    SCOPED_TRACE(t.tag);
    EXPECT_NE(*t.tag, '\0');
    EXPECT_TRUE(tags.insert(t.tag).second) << "tag on two rows";
  }
}

// A flag the registry does not know can be neither set by a script nor lowered between runs.
TEST_F(PlayerHandlerTables, EveryFlagIsRegisteredUnderItsNameAndResetsToLowered) {
  for (const TaskFlag& f : rows()) {
    SCOPED_TRACE(f.name);
    const hd::StaticInfo* s = type().findStatic(f.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->set(hd::Value(true)), "");
    EXPECT_TRUE(*f.flag) << "the registered name reaches another static";
  }
  hd::resetProcessState();
  EXPECT_EQ(raisedFlags(), std::vector<std::string>{});
}

TEST_F(PlayerHandlerTables, TriggerTableRoutesEveryFlagFromItsTagThenTheFlaglessVolumes) {
  const auto& table = PlayerHandler::triggerTable();
  ASSERT_GE(table.size(), rows().size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(std::string("trigger row \"") + table[i].tag + "\"");
    if (i < rows().size()) {
      EXPECT_EQ(std::string_view(table[i].tag), rows()[i].tag);
      EXPECT_EQ(std::string_view(table[i].flag), rows()[i].name);
      EXPECT_EQ(table[i].entry, rows()[i].entry);
      EXPECT_EQ(table[i].leave, rows()[i].leave);
    } else {
      // Only a volume with its own step may raise no flag: the others raise the flag they name.
      EXPECT_EQ(std::string_view(table[i].flag), "");
      EXPECT_EQ(table[i].entry, Entry::Special);
    }
  }
}

TEST_F(PlayerHandlerTables, PressOrderIsTheRowOrderOfTheFlagsAPressActsOn) {
  std::vector<std::string> expected, got;
  for (const TaskFlag& f : rows())
    if (*f.handler) expected.push_back(std::string(f.name) + " " + f.handler);
  for (const auto& p : PlayerHandler::pressOrder()) {
    got.push_back(std::string(p.flag) + " " + p.handler);
    EXPECT_DOUBLE_EQ(p.delay, rowOf(p.flag)->delay) << p.flag;
  }
  EXPECT_EQ(got, expected);
  // The pickup at the school raises its flag but no press acts on it.
  ASSERT_NE(rowOf("ChildPick"), nullptr);
  EXPECT_STREQ(rowOf("ChildPick")->handler, "");
}

// A delayed call to a name the type does not know does nothing: the task would never finish.
TEST_F(PlayerHandlerTables, EveryPressHandlerIsOneThePlayerHandlerCanRun) {
  for (const auto& p : PlayerHandler::pressOrder()) {
    SCOPED_TRACE(std::string(p.flag) + " -> " + p.handler);
    EXPECT_NE(type().findMethod(p.handler, 0), nullptr);
    EXPECT_GT(p.delay, 0);
  }
}

TEST_F(PlayerHandlerTables, FlagNamedResolvesEveryTaskFlagToItsOwnStatic) {
  for (const TaskFlag& f : rows()) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(PlayerHandler::flagNamed(f.name), f.flag);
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
    for (const auto& row : PlayerHandler::pressOrder())
      if (handler->isInvoking(row.handler)) out.push_back(row.handler);
    return out;
  }

  Game_Play* hud = nullptr;
  hd::GameObject* button = nullptr;
  PlayerHandler* handler = nullptr;
};

TEST_F(PlayerHandlerTablesScene, EnteringAFlagRowRaisesExactlyThatFlagAndShowsTheButton) {
  for (const auto& row : PlayerHandler::triggerTable()) {
    if (row.entry == Entry::Special) continue;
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
  for (const auto& row : PlayerHandler::triggerTable()) {
    SCOPED_TRACE(std::string("tag \"") + row.tag + "\"");
    freshRow(true);
    if (bool* f = PlayerHandler::flagNamed(row.flag)) *f = true;
    handler->OnBodyTriggerExit(volume(row.tag));
    EXPECT_EQ(button->activeSelf(), row.leave == Leave::KeepButton);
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
  for (const auto& row : PlayerHandler::pressOrder()) {
    SCOPED_TRACE(std::string(row.flag) + " -> " + row.handler);
    bool* flag = PlayerHandler::flagNamed(row.flag);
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
  auto handlerOf = [](std::string_view flag) { return std::string(rowOf(flag)->handler); };
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(first) + " + " + second);
    freshRow(true);
    *PlayerHandler::flagNamed(first) = true;
    *PlayerHandler::flagNamed(second) = true;
    handler->TakeAction();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(*PlayerHandler::flagNamed(first));
    EXPECT_TRUE(*PlayerHandler::flagNamed(second));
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
