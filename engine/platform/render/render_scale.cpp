/*
 * Turns the stored text into a scale between the two limits, plus a sentence for the log when the
 * text was unusable or out of range. storedRenderScale fetches the text and parseRenderScale
 * judges it, and a problem still yields a usable scale.
 */
#include "engine/platform/render/render_scale.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/settings/settings_store.hpp"

namespace hd::platform {

RenderScaleReading parseRenderScale(std::string_view text) {
  RenderScaleReading r;
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so stop != end refuses "0.75x". It does
  // accept "nan" and "inf", which isfinite turns away.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    r.problem = fmt::format("The stored {} '{}' is not a number from {} to {}; the 3D view is drawn at full size",
                            kRenderScaleKey, text, kSmallestRenderScale, kLargestRenderScale);
    return r;
  }
  if (value < kSmallestRenderScale || value > kLargestRenderScale) {
    r.scale = value < kSmallestRenderScale ? kSmallestRenderScale : kLargestRenderScale;
    r.problem = fmt::format("The stored {} {} is outside {} to {}; the 3D view is drawn at {}", kRenderScaleKey, text,
                            kSmallestRenderScale, kLargestRenderScale, r.scale);
    return r;
  }
  r.scale = value;
  return r;
}

RenderScaleReading storedRenderScale(const SettingsStore& settings) {
  if (!settings.has(kRenderScaleKey)) return {};
  // A whole number stored as an int reads as that number.
  return parseRenderScale(settings.getText(kRenderScaleKey, std::to_string(settings.getInt(kRenderScaleKey))));
}

}  // namespace hd::platform
