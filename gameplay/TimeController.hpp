#pragma once
// Counts down the time allowed for the level, shows it every frame, and shows the failure
// panel once when it runs out.
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
class Text;
}  // namespace hd

class TimeController : public hd::Behaviour {
 public:
  static inline bool isTimeOver = false;
  static inline bool isGamePaused = false;

  hd::Text* timecounterText = nullptr;
  std::vector<int> timeToCompleteLevels;
  float timeToCompleteLevel = 0.0f;
  int remainder = 0;
  hd::GameObject* FailPenal = nullptr;

  void start() override;
  void update() override;
  void starton_failtime();

  static void reflect();
};
