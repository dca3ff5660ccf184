/*
 * Turns stored settings into a full set of preferences, key by key. One Reader serves the whole
 * reading, and each field goes through the method that suits it: a clamped number, a 0 or 1 flag,
 * or the frame cap. They all fetch through stored_, which tells an int from a text or a missing
 * key. Nothing is written back, so a bad value is met again at the next reading.
 */
#include "engine/settings/player_preferences.hpp"

#include <algorithm>
#include <optional>

#include "engine/settings/settings_store.hpp"

namespace hd {

namespace {

class Reader {
 public:
  // Keeps references only, so the store and the list must outlive the Reader.
  Reader(const SettingsStore& store, std::vector<std::string>& problems) : store_(store), problems_(problems) {}

  // An int key, brought into `range`; a text in its place reads as `fallback`.
  int number(const char* key, int fallback, IntRange range) const {
    const std::optional<int> stored = stored_(key);
    if (!stored) return fallback;
    // A stored window width of 500 becomes 640, and the line names both numbers.
    const int clamped = std::clamp(*stored, range.min, range.max);
    if (clamped != *stored)
      problems_.push_back(std::string(key) + " " + std::to_string(*stored) + " is outside " +
                          std::to_string(range.min) + " to " + std::to_string(range.max) + "; using " +
                          std::to_string(clamped));
    return clamped;
  }

  bool flag(const char* key, bool fallback) const {
    const std::optional<int> stored = stored_(key);
    if (!stored) return fallback;
    if (*stored != 0 && *stored != 1) {
      problems_.push_back(std::string(key) + " " + std::to_string(*stored) + " is neither 0 nor 1; using " +
                          (fallback ? "1" : "0"));
      // A flag has no nearer end, so a stored 2 gives the fallback rather than true.
      return fallback;
    }
    return *stored == 1;
  }

  // 0 is no cap; any other value is brought into the range.
  int frameCap(int fallback) const {
    const std::optional<int> stored = stored_(kFrameCapKey);
    if (!stored) return fallback;
    // Must come before number, which would raise 0 to 30 and turn no cap into a cap.
    if (*stored == 0) return 0;
    return number(kFrameCapKey, fallback, kFrameCapRange);
  }

 private:
  std::optional<int> stored_(const char* key) const {
    if (!store_.has(key)) return std::nullopt;
    // Absent and text both read as the default; only a text is worth a line.
    const int a = store_.getInt(key, 0), b = store_.getInt(key, 1);
    // The store answers a text with the default it was passed, so a text gives 0 and 1, while a
    // stored 5 gives 5 twice.
    if (a != b) {
      problems_.push_back(std::string(key) + " holds \"" + store_.getText(key) + "\", not a number; using the default");
      return std::nullopt;
    }
    return a;
  }

  const SettingsStore& store_;
  std::vector<std::string>& problems_;
};

}  // namespace

PreferencesReading readPreferences(const SettingsStore& store) {
  PreferencesReading out;
  const PlayerPreferences defaults;
  const Reader read(store, out.problems);
  PlayerPreferences& p = out.preferences;
  p.musicVolume = read.number(kMusicVolumeKey, defaults.musicVolume, kVolumeRange);
  p.effectsVolume = read.number(kEffectsVolumeKey, defaults.effectsVolume, kVolumeRange);
  p.fullscreen = read.flag(kFullscreenKey, defaults.fullscreen);
  p.windowWidth = read.number(kWindowWidthKey, defaults.windowWidth, kWindowWidthRange);
  p.windowHeight = read.number(kWindowHeightKey, defaults.windowHeight, kWindowHeightRange);
  p.vsync = read.flag(kVsyncKey, defaults.vsync);
  p.frameCap = read.frameCap(defaults.frameCap);
  p.uiScalePercent = read.number(kUiScaleKey, defaults.uiScalePercent, kUiScaleRange);
  return out;
}

}  // namespace hd
