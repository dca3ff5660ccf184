#pragma once
// The vacuum cleaner of the house-cleaning task: every piece of trash (tagged "Wasteted") its
// trigger region touches is sucked up, counted and acknowledged with a sound; at the eleventh
// piece the task is done and, 3 seconds later, onGarbageDone is heard. The scene wires the
// count and the finish to the task dispatcher.
#include "engine/core/behaviour.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {
class Collider;
class GameObject;
}  // namespace hd

class VacumeCleaner : public hd::Behaviour {
 public:
  // The count before the latest piece.
  int ValueCheck = 0;
  hd::GameObject* VacumeCollectSound = nullptr;
  hd::GameObject* Canvas = nullptr;
  // Shown when the task is done.
  hd::GameObject* TaskDonePanel = nullptr;
  // Passed the number of pieces sucked up so far, after each piece.
  hd::UiEvent onGarbageCounted;
  hd::UiEvent onGarbageDone;

  void onTriggerEnter(hd::Collider& other) override;
  void update() override;
  // Reached by the delayed call scheduled when the task is done.
  void GarbageDone();

  static void reflect();

 private:
  int collected_ = 0;
  bool finished_ = false;
};
