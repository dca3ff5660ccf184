#pragma once
// The render scale: the share of the window's width and height the 3D view is shaded at (then
// stretched over the window; the UI stays sharp). Kept in the settings store as a decimal text
// under "RenderScale" ("0.75"); a command-line value overrides it for one run.
#include <string>
#include <string_view>

#include "engine/settings/player_preferences.hpp"

namespace hd {
class SettingsStore;
}

namespace hd::platform {

using hd::kRenderScaleKey;
inline constexpr float kSmallestRenderScale = 0.5f;
inline constexpr float kLargestRenderScale = 1.0f;

struct RenderScaleReading {
  float scale = 1.0f;
  std::string problem;  // "" or what was wrong with the stored value, for the log
};

// A decimal number in 0.5 .. 1 ("0.75", "1"); outside that it is brought to the nearer end,
// and anything else is full size, with the problem said.
RenderScaleReading parseRenderScale(std::string_view text);
// What the settings hold; full size when the key is absent.
RenderScaleReading storedRenderScale(const SettingsStore& settings);

}  // namespace hd::platform
