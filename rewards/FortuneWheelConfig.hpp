#pragma once
// The fortune wheel's tuning values, set in the wheel scene: the prize of each slot, the tick
// sound, the spin's turns, length and easing, and the rim light sprites. The wheel, its slots
// and its labels read them through `Instance()`.
#include <string>
#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/core/behaviour.hpp"

class FortuneWheelConfig : public hd::Behaviour {
 public:
  // The scene's one config; reflected as "Instance". Read it through Instance().
  static inline FortuneWheelConfig* instance = nullptr;

  std::vector<int> prizes = std::vector<int>(8, 0);  // coin prize of each slot, by slot index
  std::string tingSound;                              // played when a peg strikes the pointer
  int speedMultiplier = 0;                            // whole extra turns of every spin
  int duration = 0;                                   // seconds a spin lasts
  std::vector<std::string> illuminatiDots;            // rim light sprites: [0] off, [1] on
  hd::AnimationCurve animationCurve;                  // elapsed fraction of a spin -> fraction turned
  // Length of the tick clip in seconds: how long a tick keeps its audio source busy.
  float tingLength = 0.3f;

  FortuneWheelConfig() { wantsUpdate_ = false; }
  void onDestroy() override;

  // The scene's config; when none is set yet, the first one found (active or not) becomes it.
  static FortuneWheelConfig* Instance();

  // `value` grouped as "{0:n0}" in the current culture: 1000 gives "1,000" in en-US.
  std::string GetValueFormated(int value) const;

  static void reflect();
};
