#pragma once
// Scene references of the task steps of level indices 1 to 3 (the school run and grocery shopping, the house chores, buying the new car).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels1to3Refs {
  // Level index 1: the school run and the grocery store.
  hd::GameObject *Level2TriggerPoint1 = nullptr, *Level2TriggerPoint2 = nullptr, *Level2TriggerPoint3 = nullptr,
                 *Level2TriggerPoint4 = nullptr, *Level2TriggerPoint5 = nullptr, *Level2TriggerPoint6 = nullptr;
  hd::GameObject* Level2TriggerChildDrop = nullptr;
  hd::GameObject *ShopingMallTrigger = nullptr, *TrollerTrigger = nullptr, *PurchaseItemTrigger = nullptr,
                 *ShopingOutTrigger = nullptr, *HomeTrigger = nullptr;
  hd::GameObject *Level2FootSetp1 = nullptr, *Level2FootSetp2 = nullptr, *Level2FootSetp3 = nullptr,
                 *Level2FootSetp5 = nullptr, *Level2FootSetp6 = nullptr, *Level2FootSetp7 = nullptr,
                 *Level2FootSetp8 = nullptr;
  hd::GameObject *ChildSetting = nullptr, *SchoolDummyChild = nullptr, *DummyTrolly = nullptr,
                 *PlayerHandTrolly = nullptr, *TrollyItem = nullptr;

  // Level index 2: the house chores.
  hd::GameObject *Level3TriggerPoint1 = nullptr, *Level3TriggerPoint2 = nullptr, *Level3TriggerPoint3 = nullptr,
                 *Level3TriggerPoint4 = nullptr, *Level3TriggerPoint5 = nullptr;
  hd::GameObject *Level3FootSetp1 = nullptr, *Level3FootSetp2 = nullptr, *Level3FootSetp3 = nullptr,
                 *Level3FootSetp4 = nullptr, *Level3FootSetp5 = nullptr;
  hd::GameObject *DummyWashDish = nullptr, *SinkWashDish = nullptr, *PlayerHandDish = nullptr,
                 *plateObject = nullptr, *DummyVacumeclener = nullptr, *PlayerHandVacume = nullptr,
                 *garbageObjects = nullptr, *PickDummyTrash = nullptr, *PlayerHandTrash = nullptr,
                 *DropDummyTrash = nullptr;

  // Level index 3: buying the new car. The dealer conversation leads on to the ATM marker.
  hd::GameObject *Level4TriggerPoint1 = nullptr, *Level4TriggerPoint2 = nullptr, *Level4TriggerPoint3 = nullptr,
                 *Level4TriggerPoint4 = nullptr, *Level4TriggerPoint5 = nullptr, *Level4TriggerPoint6 = nullptr;
  hd::GameObject *Level4FootSetp1 = nullptr, *Level4FootSetp2 = nullptr, *Level4FootSetp3 = nullptr,
                 *Level4FootSetp4 = nullptr;
  hd::GameObject *CashHand = nullptr, *DummyOffCar = nullptr, *NewCarStartPosition = nullptr;
};
