#pragma once
// A checkpoint along a driving route: when the player's car or character enters its trigger
// volume it plays the coin sound and switches itself off half a second later.
#include "engine/core/behaviour.hpp"

namespace hd {
class AudioSource;
class Collider;
}  // namespace hd

class CheckPoint : public hd::Behaviour {
 public:
  hd::AudioSource* Coins = nullptr;

  CheckPoint() { wantsUpdate_ = false; }
  void onTriggerEnter(hd::Collider& other) override;
  // Reached by the delayed call scheduled on entry.
  void offcheckpoint();

  static void reflect();
};
