#pragma once
// The vacuum cleaner of the house-cleaning task: every piece of trash (tagged "Wasteted") its
// trigger region touches is sucked up, counted in the task dispatcher's GarbageValue and
// acknowledged with a sound; at the eleventh piece the task is done and, 3 seconds later,
// the dispatcher's GarbageCollect step runs.
#include "engine/core/behaviour.hpp"

namespace hd {
class Collider;
class GameObject;
}  // namespace hd

class VacumeCleaner : public hd::Behaviour {
 public:
  int ValueCheck = 0;
  hd::GameObject* VacumeCollectSound = nullptr;
  hd::GameObject* Canvas = nullptr;

  void onTriggerEnter(hd::Collider& other) override;
  void update() override;
  // Reached by the delayed call scheduled when the task is done.
  void GarbageDone();

  static void reflect();

 private:
  bool finished_ = false;
};
