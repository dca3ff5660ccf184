#pragma once
// Frame time and the time scale. Scaled time stands still at time scale 0.
#include <cstdint>

namespace hd {

struct TimeState {
  double timeScale = 1.0;
  double deltaTime = 0.0;          // scaled
  double unscaledDeltaTime = 0.0;
  double time = 0.0;               // scaled time since the engine started
  double unscaledTime = 0.0;
  std::uint64_t frameCount = 0;
};

}  // namespace hd
