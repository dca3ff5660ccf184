#pragma once
// Scene references of the task steps of level indices 4 to 7 (lunch and the school pick-up, the pet shop and the park, homework and television, dinner).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels4to7Refs {
  // Level index 4: lunch, the school pick-up by car, serving lunch.
  hd::GameObject *Level5TriggerPoint1 = nullptr, *Level5TriggerPoint2 = nullptr, *Level5TriggerPoint3 = nullptr,
                 *Level5TriggerPoint4 = nullptr, *Level5TriggerPoint5 = nullptr, *Level5TriggerPoint6 = nullptr;
  hd::GameObject *Level5FootSetp1 = nullptr, *Level5FootSetp2 = nullptr, *Level5FootSetp3 = nullptr,
                 *Level5FootSetp4 = nullptr;
  hd::GameObject *FirePot = nullptr, *ChildDummyPick = nullptr, *ChildDummyDrop = nullptr, *ChildTableDummy = nullptr,
                 *PlayerHandLunchTry = nullptr, *DropLunchTeray = nullptr;

  // Level index 5: the pet shop and the park.
  hd::GameObject *Level6TriggerPoint1 = nullptr, *Level6TriggerPoint2 = nullptr, *Level6TriggerPoint3 = nullptr,
                 *Level6TriggerPoint4 = nullptr, *Level6TriggerPoint5 = nullptr, *Level6TriggerPoint6 = nullptr;
  hd::GameObject *Level6FootSetp1 = nullptr, *Level6FootSetp2 = nullptr, *Level6FootSetp3 = nullptr,
                 *Level6FootSetp4 = nullptr;
  hd::GameObject *PetDogPlayerHand = nullptr, *timelinecutscene = nullptr;

  // Level index 6: home from the park, homework and television.
  hd::GameObject *Level7TriggerPoint1 = nullptr, *Level7TriggerPoint2 = nullptr, *Level7TriggerPoint3 = nullptr,
                 *Level7TriggerPoint4 = nullptr;
  hd::GameObject *Level7FootSetp1 = nullptr, *Level7FootSetp2 = nullptr;
  hd::GameObject *DummyKidsHomeWork = nullptr, *CutSceneHomeWork = nullptr, *KidsWatchTv = nullptr,
                 *CutSceneWatchTv = nullptr;

  // The dinner chain (held by level index 7's object).
  hd::GameObject *leveltrigger1 = nullptr, *leveltrigger2 = nullptr, *leveltrigger3 = nullptr,
                 *leveltrigger4 = nullptr;
  hd::GameObject *footsteps1 = nullptr, *footsteps2 = nullptr, *footsteps3 = nullptr, *footsteps4 = nullptr;
  hd::GameObject *FirePt = nullptr, *ChildDummy = nullptr, *childtablee = nullptr, *PlayerLunchTry = nullptr,
                 *DropLTeray = nullptr;
};
