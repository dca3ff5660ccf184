/*
 * Carries out the reads and writes of the key constants on the engine's settings store, fetched
 * anew for each call, so no value is cached here. Integer keys are range-checked when read, not
 * when written; text keys and families have no range check.
 */
#include "frontend/SettingsKeys.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/settings/settings_store.hpp"

namespace keys {

namespace {
hd::SettingsStore& store() { return hd::engine().settings(); }
}  // namespace

int IntKey::get() const {
  const int value = store().getInt(name, defaultValue);
  // The stored value stays as it is, so a Levels of -1 reads as 0 and logs the error again at each
  // read.
  if (value >= min && value <= max) return value;
  const std::string range = max == std::numeric_limits<int>::max()
                                ? "below " + std::to_string(min)
                                : "outside " + std::to_string(min) + " to " + std::to_string(max);
  hd::engine().log().error("Stored " + std::string(name) + " is " + std::to_string(value) + ", " + range +
                           "; reading " + std::to_string(defaultValue));
  return defaultValue;
}
void IntKey::set(int value) const { store().setInt(name, value); }
// Builds on the checked value: with Level_Cleared_Count stored as -5, get() gives 0 and add(1)
// stores 1.
void IntKey::add(int delta) const { set(hd::saturatingAdd(get(), delta)); }
bool IntKey::has() const { return store().has(name); }

std::string TextKey::get() const {
  // The argument is evaluated before the lookup, so computedDefault runs on every read, even when
  // the key is present.
  return store().getText(name, computedDefault ? computedDefault() : std::string(defaultValue));
}
void TextKey::set(const std::string& value) const { store().setText(name, value); }
bool TextKey::has() const { return store().has(name); }

std::string IntKeyFamily::nameOf(int index) const { return prefix + std::to_string(index); }
int IntKeyFamily::get(int index) const { return store().getInt(nameOf(index), defaultValue); }
void IntKeyFamily::set(int index, int value) const { store().setInt(nameOf(index), value); }
bool IntKeyFamily::has(int index) const { return store().has(nameOf(index)); }

std::string nowAsText() {
  hd::Engine& e = hd::engine();
  return e.culture().formatGeneral(e.clock().nowLocal());
}

IntKey named(const std::string& name) {
  // IntKey holds a plain pointer; a set never moves its strings, so each name is kept once.
  static std::set<std::string> names;
  return IntKey{names.insert(name).first->c_str(), 0};
}

bool flush() { return store().flush(); }

void batch(const std::function<void()>& writes) { store().batch(writes); }

}  // namespace keys
