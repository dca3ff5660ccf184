#pragma once
// Scene references of the task steps of level indices 4 to 7 (lunch and the school pick-up, the pet shop and the park, homework and television, dinner).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels4to7Refs {
  // Level index 4: the school pick-up by car.
  hd::GameObject *Level5TriggerPoint3 = nullptr, *Level5TriggerPoint4 = nullptr, *Level5FootSetp3 = nullptr;
};
