#pragma once
// Scene references of the task steps of level indices 8 to 13 (bedtime, the hospital, the pharmacy and the medicine, the mother's sleep).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels8to13Refs {
  // Level index 8: bedtime. The sleeping props' child 0 is the part a step switches off.
  hd::GameObject *Level8TriggerPoint1 = nullptr, *Level8TriggerPoint2 = nullptr, *Level8TriggerPoint3 = nullptr,
                 *Level8TriggerPoint4 = nullptr, *Level8TriggerPoint5 = nullptr, *Level8TriggerPoint6 = nullptr;
  hd::GameObject *Level8FootSetp1 = nullptr, *Level8FootSetp2 = nullptr, *Level8FootSetp3 = nullptr,
                 *Level8FootSetp4 = nullptr;
  hd::GameObject *MomCutSceneSleeping = nullptr, *SleepKidsGirl = nullptr, *SleepKidsBoy = nullptr,
                 *DummyGirl = nullptr, *DummyBoy = nullptr;

  // Level index 9: the sick child and the hospital.
  hd::GameObject *Level9TriggerPoint1 = nullptr, *Level9TriggerPoint2 = nullptr, *Level9TriggerPoint3 = nullptr,
                 *Level9TriggerPoint4 = nullptr, *Level9TriggerPoint5 = nullptr, *Level9TriggerPoint6 = nullptr;
  hd::GameObject *Level9FootSetp1 = nullptr, *Level9FootSetp2 = nullptr, *Level9FootSetp3 = nullptr,
                 *Level9FootSetp4 = nullptr;
  hd::GameObject *ChildPickBad = nullptr, *HospitalDummyChild = nullptr;

  // Level index 10: the child to bed.
  hd::GameObject *Level10TriggerPoint1 = nullptr, *Level10FootSetp1 = nullptr, *DropChildBed = nullptr;

  // Level index 11: the pharmacy.
  hd::GameObject *level12triggercarin1 = nullptr, *footstep1 = nullptr, *level12triggerpharmacy2 = nullptr,
                 *level12triggerpharmacyin3 = nullptr, *level12triggerpharmacyout4 = nullptr,
                 *level12triggerhome5 = nullptr;

  // Level index 12: the medicine.
  hd::GameObject *Level13trigger = nullptr, *Level13footsteps = nullptr;

  // Level index 13: the mother goes to sleep.
  hd::GameObject *level14trigger = nullptr, *level14footsteps = nullptr, *MomCutSceneSleeping2 = nullptr;
};
