/*
 * Checks how control keys are read from the settings store, rebound, and captured from the
 * keyboard. KeyBindings::read() takes the store, a predicate for the key names that exist and a
 * list to which it adds problems. offerKey() works the other way: it turns the next pressed key
 * into a binding and writes the result to the store. KeyCapture carries the state between offered
 * keys, with waiting naming the control being rebound, finished counting the captures that ended
 * and message describing the last result.
 */
#include "engine/input/key_bindings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::test {
namespace {

// The keys this fixture's keyboard has: letters, Space, F1..F12, Escape and the arrows.
bool knownKey(std::string_view name) {
  // Escape, the arrows, Return, F3, F11 and F12 are listed although they cannot be bound, so that
  // their refusal comes from being reserved and not from being unknown.
  static const std::vector<std::string> names = {"W", "A", "S", "D", "E", "P", "Q", "J", "K", "Space", "Escape",
                                                 "Up", "Down", "Left", "Right", "Return", "F3", "F11", "F12"};
  return std::find(names.begin(), names.end(), name) != names.end();
}

class KeyBindingsTest : public ::testing::Test {
 protected:
  KeyBindings read() {
    // Cleared first, so the list holds only what the latest read reported.
    problems.clear();
    return KeyBindings::read(*store, knownKey, problems);
  }
  Log log;
  // Declared after log because members are built in order and the store is made from log.
  std::unique_ptr<SettingsStore> store = SettingsStore::inMemory(log);
  std::vector<std::string> problems;
  KeyCapture capture;
};

TEST_F(KeyBindingsTest, TheDefaultsAreTheOnesTheReadmeLists) {
  const KeyBindings b = read();
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(b.keyOf(ControlAction::Forward), "W");
  EXPECT_EQ(b.keyOf(ControlAction::Backward), "S");
  EXPECT_EQ(b.keyOf(ControlAction::Left), "A");
  EXPECT_EQ(b.keyOf(ControlAction::Right), "D");
  EXPECT_EQ(b.keyOf(ControlAction::Brake), "Space");
  EXPECT_EQ(b.keyOf(ControlAction::Action), "E");
  EXPECT_EQ(b.keyOf(ControlAction::Pause), "P");
  EXPECT_EQ(b.actionOf("Space"), ControlAction::Brake);
  EXPECT_EQ(b.actionOf("Q"), std::nullopt);
}

TEST_F(KeyBindingsTest, AStoredKeyThatCannotBeUsedReadsAsItsDefault) {
  struct Case {
    const char* stored;
    const char* reads;
  };
  // E is Action's default, so each row that reads E shows a fallback, for instance for an unknown
  // name, a reserved key or a key another control holds.
  const Case cases[] = {{"Q", "Q"}, {"", "E"}, {"NoSuchKey", "E"}, {"Escape", "E"}, {"F11", "E"}, {"Up", "E"},
                        {"W", "E"} /* Forward has it */};
  for (const Case& c : cases) {
    store->removeAll();
    store->setText("KeyAction", c.stored);
    const KeyBindings b = read();
    EXPECT_EQ(b.keyOf(ControlAction::Action), c.reads) << "'" << c.stored << "'";
    // One side is made a std::string because comparing two const char pointers would compare
    // addresses. "Q" reads back as "Q" with no problem; "W" reads as "E" with one.
    EXPECT_EQ(problems.size(), std::string(c.stored) == c.reads ? 0u : 1u) << "'" << c.stored << "'";
  }
  store->removeAll();
  store->setInt("KeyAction", 5);  // a number is no key's name
  EXPECT_EQ(read().keyOf(ControlAction::Action), "E");
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(KeyBindingsTest, StoredKeysThatCannotBeKeptApartAllGoBackToTheirDefaults) {
  // Forward took Back's default, so Back has no key of its own left.
  store->setText("KeyForward", "S");
  // Q would be fine for Action by itself, but the fallback covers the whole set, so this choice is
  // dropped too.
  store->setText("KeyAction", "Q");
  const KeyBindings b = read();
  EXPECT_EQ(b.keyOf(ControlAction::Forward), "W");
  EXPECT_EQ(b.keyOf(ControlAction::Backward), "S");
  EXPECT_EQ(b.keyOf(ControlAction::Action), "E");
  // Must be an assert, since back() on an empty vector is undefined. The message about the full
  // reset comes last, after any about single keys.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.back(), "The stored keys cannot all be kept apart; every control is back on its default key");
}

TEST_F(KeyBindingsTest, BindingAKeyAnotherControlHasSwapsTheTwo) {
  KeyBindings b;
  // Action takes Space from Brake and Brake gets Action's former E, so neither control is left
  // without a key.
  const KeyBindings::Outcome o = b.bind(ControlAction::Action, "Space");
  EXPECT_TRUE(o.bound);
  EXPECT_EQ(o.swapped, ControlAction::Brake);
  EXPECT_EQ(b.keyOf(ControlAction::Action), "Space");
  EXPECT_EQ(b.keyOf(ControlAction::Brake), "E");

  // Binding a control to the key it already has succeeds and reports no swap.
  const KeyBindings::Outcome same = b.bind(ControlAction::Action, "Space");
  EXPECT_TRUE(same.bound);
  EXPECT_EQ(same.swapped, std::nullopt);

  // Q belonged to nobody, so nothing is swapped and Pause's old key P is left without an action.
  const KeyBindings::Outcome free = b.bind(ControlAction::Pause, "Q");
  EXPECT_EQ(free.swapped, std::nullopt);
  EXPECT_EQ(b.actionOf("P"), std::nullopt);
}

TEST_F(KeyBindingsTest, ReservedKeysAreRefusedAndChangeNothing) {
  // bind() is given no predicate for known keys, so these names must be refused by its own rules.
  // Fresh bindings for each key keep one case from affecting the next.
  for (const char* key : {"Escape", "Up", "Down", "Left", "Right", "Return", "Keypad Enter", "Pause", "F3", "F11", "F12", ""}) {
    KeyBindings b;
    const KeyBindings::Outcome o = b.bind(ControlAction::Forward, key);
    EXPECT_FALSE(o.bound) << key;
    EXPECT_FALSE(o.refusal.empty()) << key;
    EXPECT_EQ(b.keyOf(ControlAction::Forward), "W") << key;
  }
  EXPECT_EQ(reservedReason("F11"), "F11 cannot be bound: F11 toggles fullscreen");
  EXPECT_EQ(reservedReason("Q"), "");
}

TEST_F(KeyBindingsTest, ACaptureBindsTheNextKeyAndStoresEveryBinding) {
  // The result tells whether the capture used up the key. With nothing waiting it is false and the
  // key is free for other uses.
  EXPECT_FALSE(offerKey(capture, *store, "Q", knownKey)) << "nothing was waiting";
  capture.waiting = ControlAction::Forward;
  // E is Action's key, so this capture also swaps: Forward gets E, Action gets W, and both must
  // reach the store.
  EXPECT_TRUE(offerKey(capture, *store, "E", knownKey));
  EXPECT_FALSE(capture.waiting);
  EXPECT_EQ(capture.finished, 1);
  EXPECT_EQ(capture.message, "Forward: E (Action now W)");
  EXPECT_EQ(store->getText("KeyForward"), "E");
  EXPECT_EQ(store->getText("KeyAction"), "W");
  EXPECT_EQ(store->getText("KeyPause"), "P");  // the whole set is written together
  const KeyBindings b = read();
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(b.keyOf(ControlAction::Forward), "E");
  EXPECT_EQ(b.keyOf(ControlAction::Action), "W");
}

TEST_F(KeyBindingsTest, EscapeCancelsACaptureAndStoresNothing) {
  capture.waiting = ControlAction::Pause;
  EXPECT_TRUE(offerKey(capture, *store, "Escape", knownKey));
  EXPECT_FALSE(capture.waiting);
  // A cancelled capture counts as finished too, although nothing was bound.
  EXPECT_EQ(capture.finished, 1);
  EXPECT_EQ(capture.message, "Cancelled");
  EXPECT_TRUE(store->keys().empty());
  EXPECT_FALSE(offerKey(capture, *store, "Escape", knownKey)) << "the next Escape is back again";
}

TEST_F(KeyBindingsTest, AReservedOrUnknownKeyKeepsTheCaptureWaiting) {
  capture.waiting = ControlAction::Brake;
  // F11 and Up are reserved and Mystery is unknown to knownKey. Each is used up by the capture but
  // does not end it, so J can still finish it below.
  for (const char* key : {"F11", "Up", "Mystery"}) {
    EXPECT_TRUE(offerKey(capture, *store, key, knownKey)) << key;
    EXPECT_EQ(capture.waiting, ControlAction::Brake) << key;
    EXPECT_EQ(capture.finished, 0) << key;
    EXPECT_NE(capture.message.find("press another"), std::string::npos) << capture.message;
  }
  EXPECT_TRUE(store->keys().empty());
  EXPECT_TRUE(offerKey(capture, *store, "J", knownKey));
  EXPECT_EQ(store->getText("KeyBrake"), "J");
}

}  // namespace
}  // namespace hd::test
