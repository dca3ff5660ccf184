#pragma once
// The keyboard's remappable controls: which key walks or drives each way, brakes, presses the
// action button and pauses. Each binding is stored under a key of its own ("KeyForward" = "W")
// as the key's name; the settings panel rebinds one by waiting for the next key pressed
// (`KeyCapture`), which the desktop front end hands over by name. Escape cancels a wait and
// can never be bound; neither can the keys that keep a meaning of their own (the arrows and
// Enter, which always walk and act as well, and the window's F3, F11 and F12).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hd {

class SettingsStore;

enum class ControlAction { Forward, Backward, Left, Right, Brake, Action, Pause };

struct ControlActionInfo {
  ControlAction action;
  const char* label;       // as the settings panel shows it
  const char* storeKey;    // the settings key that holds its key's name
  const char* defaultKey;  // the key's name until the player picks another
};

inline constexpr ControlActionInfo kControlActions[] = {
    {ControlAction::Forward, "Forward", "KeyForward", "W"},  {ControlAction::Backward, "Back", "KeyBackward", "S"},
    {ControlAction::Left, "Left", "KeyLeft", "A"},           {ControlAction::Right, "Right", "KeyRight", "D"},
    {ControlAction::Brake, "Brake", "KeyBrake", "Space"},    {ControlAction::Action, "Action", "KeyAction", "E"},
    {ControlAction::Pause, "Pause", "KeyPause", "P"},
};
inline constexpr int kControlActionCount = int(std::size(kControlActions));

const ControlActionInfo& infoOf(ControlAction action);
// The action whose label is `label` ("Forward", "Pause"), if any.
std::optional<ControlAction> actionNamed(std::string_view label);

// Why `key` cannot be bound ("Escape cancels"), or empty when it can.
std::string reservedReason(std::string_view key);

// Whether the front end knows a key by this name; the engine alone takes any non-empty name.
using KnownKey = std::function<bool(std::string_view)>;

class KeyBindings {
 public:
  KeyBindings();  // the defaults

  // What the store holds; an absent key reads as its default. A text that is empty, unknown,
  // reserved or already bound to an earlier action reads as that action's default (or, when the
  // default is taken as well, puts every binding back to its default), each with a line.
  static KeyBindings read(const SettingsStore& store, const KnownKey& known, std::vector<std::string>& problems);

  const std::string& keyOf(ControlAction action) const { return keys_[std::size_t(action)]; }
  std::optional<ControlAction> actionOf(std::string_view key) const;

  struct Outcome {
    bool bound = false;
    std::optional<ControlAction> swapped;  // the action that had the key now has the old one
    std::string refusal;                   // why nothing changed
  };
  // Gives `action` the key; an action that held it takes `action`'s old key in exchange.
  Outcome bind(ControlAction action, std::string_view key);

  // Every binding in one transaction.
  void write(SettingsStore& store) const;

 private:
  std::vector<std::string> keys_;
};

// The settings panel's request for the next key, and what came of the last one.
struct KeyCapture {
  std::optional<ControlAction> waiting;
  std::string message;  // for the panel: what was bound, swapped, refused or cancelled
  int finished = 0;     // counts ended waits, so the panel knows when to look again
};

// Offers the key just pressed to a waiting capture; true when the capture took it (the key then
// does nothing else). Escape cancels; a reserved or unknown key is refused and the wait goes on;
// any other key is bound and stored at once.
bool offerKey(KeyCapture& capture, SettingsStore& store, std::string_view key, const KnownKey& known);

}  // namespace hd
