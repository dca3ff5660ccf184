#pragma once
// Frame time and the time scale. Scaled time stands still at time scale 0.
#include <cstdint>

namespace hd {

// Sums of many frame times drift below the exact value (30 x 1/60 < 0.5); waits and delayed
// calls treat a due time within this margin as reached.
inline constexpr double kTimeEpsilon = 1e-7;

struct TimeState {
  double timeScale = 1.0;
  double deltaTime = 0.0;          // scaled
  double unscaledDeltaTime = 0.0;
  double time = 0.0;               // scaled time since the engine started
  double unscaledTime = 0.0;
  std::uint64_t frameCount = 0;
};

}  // namespace hd
