#pragma once
// Scene references of the task steps of level indices 1 to 3 (the school run and grocery shopping, the house chores, buying the new car).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels1to3Refs {
  // Level index 1: the school run and the grocery store.
  hd::GameObject* Level2TriggerChildDrop = nullptr;
  // Level index 3: the dealer conversation leads on to these.
  hd::GameObject *Level4FootSetp3 = nullptr, *Level4TriggerPoint4 = nullptr;
};
