#pragma once
// The finish line of a drive: when the player's car arrives it stops the car, plays the
// celebration, and after 4 seconds freezes the game, mutes it and shows its completion panel.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

namespace hd {
class AudioSource;
class Collider;
class GameObject;
}  // namespace hd

class Level_CompleteStunt : public hd::Behaviour {
 public:
  std::vector<hd::GameObject*> Vichale;
  int SlectedCarIndex = 0;
  hd::GameObject* particals = nullptr;
  hd::AudioSource* completesound = nullptr;
  hd::GameObject* complete = nullptr;
  int a = 0;

  // Seconds of scaled time the celebration runs before the game freezes.
  static constexpr double kCelebrationSeconds = 4;
  static constexpr int kScorePerArrival = 200;

  Level_CompleteStunt() { wantsUpdate_ = false; }
  // The scene-bound operation "start" (not the engine's start hook: nothing in the game calls
  // it): picks the stopped vehicle from the stored choice and lets time run.
  void selectCar();
  void onTriggerEnter(hd::Collider& other) override;

  static void reflect();

 private:
  hd::Routine celebrate();
};
