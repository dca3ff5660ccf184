#pragma once
// The player's desktop preferences as the settings store keeps them: volumes, the window,
// vsync, the frame cap and the UI scale (the render scale is read on its own, each frame).
// The settings panel writes them and the desktop front end reads them every frame, so a
// change shows at once. A key that is absent reads as its default; one that holds the other
// type, or a number outside its range, reads as the default or the nearer end, with a line
// saying so.
#include <string>
#include <vector>

namespace hd {

class SettingsStore;

inline constexpr const char* kMusicVolumeKey = "MusicVolume";      // percent, 0..100
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";  // percent, 0..100
inline constexpr const char* kFullscreenKey = "Fullscreen";        // 0 or 1
inline constexpr const char* kWindowWidthKey = "WindowWidth";      // window points
inline constexpr const char* kWindowHeightKey = "WindowHeight";
inline constexpr const char* kVsyncKey = "Vsync";                  // 0 or 1
inline constexpr const char* kFrameCapKey = "FrameCap";            // frames a second, 0 for none
inline constexpr const char* kUiScaleKey = "UiScalePercent";       // percent of the fitted layout
inline constexpr const char* kRenderScaleKey = "RenderScale";      // a decimal text, 0.5..1 (read by the renderer)

struct IntRange {
  int min, max;
};
inline constexpr IntRange kVolumeRange{0, 100};
inline constexpr IntRange kWindowWidthRange{640, 7680};
inline constexpr IntRange kWindowHeightRange{360, 4320};
inline constexpr IntRange kFrameCapRange{30, 360};  // 0 (no cap) lies outside on purpose
inline constexpr IntRange kUiScaleRange{50, 300};

struct PlayerPreferences {
  int musicVolume = 100;
  int effectsVolume = 100;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  int frameCap = 60;
  int uiScalePercent = 100;

  bool operator==(const PlayerPreferences&) const = default;
};

struct PreferencesReading {
  PlayerPreferences preferences;
  std::vector<std::string> problems;  // one line per key whose stored value was not used as it is
};

PreferencesReading readPreferences(const SettingsStore& store);

// The frame caps and window sizes the settings panel steps through, in order.
inline constexpr int kFrameCapChoices[] = {30, 60, 120, 144, 0};
struct WindowSize {
  int width, height;
};
inline constexpr WindowSize kWindowSizeChoices[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
inline constexpr int kUiScaleChoices[] = {75, 100, 125, 150};

}  // namespace hd
