/*
 * Maps a progress fraction to an eased one with a closed formula per curve; no state is kept
 * between calls.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hd {

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // The two halves meet at t = 0.5, where 2 * 0.25 and 1 - 2 * 0.25 both give 0.5, so the value
    // does not jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    // The sine curves are pinned at the ends: cos(pi/2) is not exactly 0 in floats.
    case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return t >= 1 ? 1 : std::sin(t * kHalfPi);
    case Ease::InOutSine: return t >= 1 ? 1 : (1 - std::cos(t * 2 * kHalfPi)) / 2;
  }
  return t;
}

}  // namespace hd
