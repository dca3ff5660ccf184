/*
 * Keeps one key name per control action and sees that no two actions share a key. The settings
 * store holds the lasting state: offerKey reads the bindings from it, lets bind change them and
 * writes them back, while KeyCapture carries only the wait and its message. Actions index both
 * keys_ and kControlActions, so the enum and the table must keep the same order.
 */
#include "engine/input/key_bindings.hpp"

#include <algorithm>
#include <array>

#include "engine/settings/settings_store.hpp"

namespace hd {

namespace {

struct Reserved {
  std::string_view key;
  const char* reason;
};
// Names match exactly, including case. The size is written by hand, so raise it when adding an
// entry.
constexpr std::array<Reserved, 11> kReserved{{
    {"Escape", "Escape cancels"},
    {"Up", "the arrows always walk and drive"},
    {"Down", "the arrows always walk and drive"},
    {"Left", "the arrows always walk and drive"},
    {"Right", "the arrows always walk and drive"},
    {"Return", "Enter always presses the action button"},
    {"Keypad Enter", "Enter always presses the action button"},
    {"Pause", "the Pause key always pauses"},
    {"F3", "F3 shows the frame figures"},
    {"F11", "F11 toggles fullscreen"},
    {"F12", "F12 saves a screenshot"},
}};

}  // namespace

const ControlActionInfo& infoOf(ControlAction action) { return kControlActions[std::size_t(action)]; }

// Matches the label shown to the player, not the enumerator: Backward is found as "Back".
std::optional<ControlAction> actionNamed(std::string_view label) {
  for (const ControlActionInfo& info : kControlActions)
    if (label == info.label) return info.action;
  return std::nullopt;
}

std::string reservedReason(std::string_view key) {
  if (key.empty()) return "no key";
  for (const Reserved& r : kReserved)
    if (r.key == key) return std::string(key) + " cannot be bound: " + r.reason;
  return {};
}

KeyBindings::KeyBindings() {
  for (const ControlActionInfo& info : kControlActions) keys_.emplace_back(info.defaultKey);
}

KeyBindings KeyBindings::read(const SettingsStore& store, const KnownKey& known, std::vector<std::string>& problems) {
  KeyBindings out;
  std::vector<std::string> chosen;
  for (const ControlActionInfo& info : kControlActions) {
    std::string key = info.defaultKey;
    if (store.has(info.storeKey)) {
      const std::string stored = store.getText(info.storeKey, "");
      std::string why = reservedReason(stored);
      if (why.empty() && !known(stored)) why = "no key is called that";
      // Only earlier actions are compared, so table order decides who keeps a contested key. With
      // Forward on W, a stored W for Backward is reported and Backward stays on S.
      if (why.empty() && std::find(chosen.begin(), chosen.end(), stored) != chosen.end())
        why = "another control has it";
      if (why.empty()) key = stored;
      else problems.push_back(std::string(info.storeKey) + " holds \"" + stored + "\" (" + why + "); using " + key);
    }
    // A default can be taken too: if only KeyForward is stored, as "S", Backward's default S
    // clashes. Resetting everything resolves it because the defaults all differ.
    if (std::find(chosen.begin(), chosen.end(), key) != chosen.end()) {
      problems.push_back("The stored keys cannot all be kept apart; every control is back on its default key");
      return KeyBindings{};
    }
    chosen.push_back(key);
  }
  out.keys_ = std::move(chosen);
  return out;
}

std::optional<ControlAction> KeyBindings::actionOf(std::string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return kControlActions[i].action;
  return std::nullopt;
}

KeyBindings::Outcome KeyBindings::bind(ControlAction action, std::string_view key) {
  Outcome out;
  out.refusal = reservedReason(key);
  if (!out.refusal.empty()) return out;
  const std::optional<ControlAction> holder = actionOf(key);
  // Binding an action to the key it already has skips the swap and still counts as bound.
  if (holder && *holder != action) {
    // The old key must be handed over before it is overwritten below. From the defaults, binding
    // Forward to S leaves Backward on W.
    keys_[std::size_t(*holder)] = keys_[std::size_t(action)];
    out.swapped = holder;
  }
  keys_[std::size_t(action)] = std::string(key);
  out.bound = true;
  return out;
}

void KeyBindings::write(SettingsStore& store) const {
  store.batch([&] {
    // Defaults are written out as well, so afterwards no action's key is absent from the store.
    for (const ControlActionInfo& info : kControlActions) store.setText(info.storeKey, keyOf(info.action));
  });
}

bool offerKey(KeyCapture& capture, SettingsStore& store, std::string_view key, const KnownKey& known) {
  if (!capture.waiting) return false;
  const ControlAction action = *capture.waiting;
  // Tested before bind, which would refuse Escape as reserved and leave the wait running.
  if (key == "Escape") {
    capture.waiting.reset();
    capture.message = "Cancelled";
    ++capture.finished;
    return true;
  }
  // An empty name passes this test and is refused by bind with "no key".
  if (!key.empty() && !known(key)) {
    capture.message = "That key cannot be bound; press another";
    return true;
  }
  std::vector<std::string> ignored;
  // Problems found in the stored keys are dropped here; a successful bind then overwrites those
  // texts with the bindings in use.
  KeyBindings bindings = KeyBindings::read(store, known, ignored);
  const KeyBindings::Outcome outcome = bindings.bind(action, key);
  if (!outcome.bound) {
    capture.message = outcome.refusal + "; press another";
    return true;
  }
  bindings.write(store);
  capture.waiting.reset();
  capture.message = std::string(infoOf(action).label) + ": " + std::string(key);
  // After a swap the message reads like "Forward: S (Back now W)".
  if (outcome.swapped)
    capture.message += " (" + std::string(infoOf(*outcome.swapped).label) + " now " +
                       bindings.keyOf(*outcome.swapped) + ")";
  ++capture.finished;
  return true;
}

}  // namespace hd
