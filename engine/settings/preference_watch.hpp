#pragma once
// Reads the player's preferences every frame and says which of them changed since the last
// reading, so the desktop applies a change the moment it is stored (by the settings panel, a
// key or a script). The first reading counts everything as changed; a problem with a stored
// value is logged once, until the value changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/player_preferences.hpp"

namespace hd {

class Log;
class SettingsStore;

struct PreferenceChanges {
  bool volumes = false;
  bool fullscreen = false;
  bool windowSize = false;
  bool vsync = false;
  bool frameCap = false;
  bool uiScale = false;
  bool any() const { return volumes || fullscreen || windowSize || vsync || frameCap || uiScale; }
};

class PreferenceWatch {
 public:
  PreferenceChanges read(const SettingsStore& store, Log& log);
  const PlayerPreferences& current() const { return current_; }
  bool first() const { return !last_; }

 private:
  PlayerPreferences current_;
  std::optional<PlayerPreferences> last_;
  std::vector<std::string> reported_;
};

}  // namespace hd
