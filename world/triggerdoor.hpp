#pragma once
// A shop door that opens when the player (tag "Player") walks or drives into its trigger
// volume and closes again 5 seconds after each entry.
#include "engine/core/behaviour.hpp"

namespace hd {
class Animator;
class Collider;
}  // namespace hd

class triggerdoor : public hd::Behaviour {
 public:
  hd::Animator* anime = nullptr;

  triggerdoor() { wantsUpdate_ = false; }
  void start() override;
  void onTriggerEnter(hd::Collider& other) override;
  // Reached by the delayed call scheduled on entry.
  void animeclose();

  static void reflect();
};
