#pragma once
// Sits on every body the player moves (the walking mother and the cars) and hands its trigger
// contacts to the task dispatcher, so walking and driving reach the tasks the same way. Only
// the body that stands for the player now (engine().playerBody) hands them on.
#include "engine/core/behaviour.hpp"

class PlayerBody : public hd::Behaviour {
 public:
  PlayerBody() { wantsUpdate_ = false; }
  void onTriggerEnter(hd::Collider& other) override;
  void onTriggerExit(hd::Collider& other) override;
  static void reflect();

 private:
  bool speaksForThePlayer() const;
};
