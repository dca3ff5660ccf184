// The task steps of level indices 8 to 13: bedtime for the mother, the girl and the boy; the
// sick child taken to the hospital, put to bed, the pharmacy and the medicine; the mother's sleep.
#include "gameplay/levels/Levels8to13.hpp"

#include <vector>

#include "engine/core/engine.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/levels/StepVerbs.hpp"

using hd::Vec3;
using P = PlayerHandler;
using namespace StepVerbs;

namespace {

// ---- Level index 8: bedtime ----

// 1. The mother changes for the night.
void motherNightClothes(HandlerBook& book) {
  // The wash room marker Level8FootSetp1 serves three steps: the mother's, the girl's and the
  // boy's change of clothes. Only the trigger point differs, with 1, 3 and 5 in turn.
  book.pressStep("MotherClothChange", [](P& p) { arriveFaded(p, p.Level8TriggerPoint1, p.Level8FootSetp1); });
  book.handler("MotherClothChangeWait", [](P& p) {
    resume(p, P::MotherClothChange);
    changeClothes(p.MotherBodyTransform, 0, 3);
    p.note("Now Go to the Bed and Sleeping with Good Dreams");
    markNext(p.Level8TriggerPoint2, p.Level8FootSetp2);
  });
}

// 2. The mother goes to bed; the girl takes over.
void motherToBed(HandlerBook& book) {
  book.pressStep("MomSleep", [](P& p) { arriveFaded(p, p.Level8TriggerPoint2, p.Level8FootSetp2); });
  // The cut-scene passed to goToBed() is passed on to wakeUpAs() in MomSleepCutScene, which runs
  // after the delay of 8. Replace it in both places or the wrong scene is handed over.
  book.handler("MomSleepWait", [](P& p) {
    goToBed(p, P::MomSleep, p.MotherBodyTransform, p.MomCutSceneSleeping);
    p.invoke("MomSleepCutScene", 8);
  });
  book.handler("MomSleepCutScene", [](P& p) {
    wakeUpAs(p, p.GirlBodyTransform, p.MomCutSceneSleeping, p.PlayerGirl);
    P::setDoneNote("Go to the Mom WashRoom and Change Your Sleeping Dress");
    P::show(p.PlayerControl, true);
    P::showInstructionPanel();
    P::setTextNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::show(p.DummyGirl, false);
    markNext(p.Level8FootSetp1, p.Level8TriggerPoint3);
    p.ad();
    p.noteOffAfter(10);
  });
}

// 3. The girl changes (no fade).
void girlNightClothes(HandlerBook& book) {
  book.pressStep("GirlCloth", {8}, [](P& p) { arrive(p, p.Level8TriggerPoint3, p.Level8FootSetp1); });
  // The girl's press step does not fade, so there is no fadeOff() here, while BoyClothChange needs
  // one because his press does.
  book.handler("GirlClothChange", {8}, [](P& p) {
    changeForBed(p, P::GirlCloth, p.GirlBodyTransform);
    markNext(p.Level8TriggerPoint4, p.Level8FootSetp3);
    p.note("Go to the Room and take rest with Good Sleeping");
  });
}

// 4. The girl goes to bed; the boy takes over.
void girlToBed(HandlerBook& book) {
  book.pressStep("GirlSleep", [](P& p) { arriveFaded(p, p.Level8TriggerPoint4, p.Level8FootSetp3); });
  book.handler("GirlSleepWait", [](P& p) {
    goToBed(p, P::GirlSleep, p.GirlBodyTransform, p.SleepKidsGirl);
    p.invoke("GirlSleepCutScene", 8);
  });
  // The same handover from the girl to the boy, with DummyBoy hidden in his turn. Foot marker 1 is
  // used again, now together with point 5.
  book.handler("GirlSleepCutScene", [](P& p) {
    wakeUpAs(p, p.BoyBodyTransform, p.SleepKidsGirl, p.PlayerBoy);
    P::setDoneNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::setTextNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::showInstructionPanel();
    P::show(p.DummyBoy, false);
    markNext(p.Level8FootSetp1, p.Level8TriggerPoint5);
    p.ad();
  });
}

// 5. The boy changes.
void boyNightClothes(HandlerBook& book) {
  book.pressStep("BoyCloth", {8}, [](P& p) { arriveFaded(p, p.Level8TriggerPoint5, p.Level8FootSetp1); });
  // The fade is lifted before changeForBed(), which gets the boy's flag and body. Point 6 and foot
  // marker 4 then lead to his bed.
  book.handler("BoyClothChange", {8}, [](P& p) {
    p.fadeOff();
    changeForBed(p, P::BoyCloth, p.BoyBodyTransform);
    markNext(p.Level8TriggerPoint6, p.Level8FootSetp4);
    p.note("WellDone Boy Go to the Room and take rest with Good Sleeping");
  });
}

// 6. The boy goes to bed.
void boyToBed(HandlerBook& book) {
  book.pressStep("BoySleep", [](P& p) { arriveFaded(p, p.Level8TriggerPoint6, p.Level8FootSetp4); });
  // The boy is the last to sleep, so no wakeUpAs() follows: Complete is queued with the same delay
  // of 8 that the other two cut-scenes get.
  book.handler("BoySleepWait", [](P& p) {
    goToBed(p, P::BoySleep, p.BoyBodyTransform, p.SleepKidsBoy);
    p.invoke("Complete", 8);
  });
}

// For indices 8 to 10 the numbered scene names match the index, but from index 11 on they run one
// ahead: index 11 uses the level12 fields, 12 the Level13 fields and 13 the level14 fields.
void registerLevel8(HandlerBook& book) {
  motherNightClothes(book);
  motherToBed(book);
  girlNightClothes(book);
  girlToBed(book);
  boyNightClothes(book);
  boyToBed(book);
}

// ---- Level index 9: the sick child and the hospital ----

// 1. Take the sick child.
void takeSickChild(HandlerBook& book) {
  book.pressStep("ChildBad", [](P& p) { arriveFaded(p, p.Level9TriggerPoint1, p.Level9FootSetp1); });
  // The child in the mother's hand is shown as the one waiting at ChildPickBad is hidden, so it
  // seems to be lifted up. The PickDish pose goes with the carried child.
  book.handler("ChildBadWait", [](P& p) {
    p.fadeOff();
    P::ChildBad = false;
    P::show(p.ChildPlayerHand, true);
    P::show(p.ChildPickBad, false);
    p.note("Hurry,Up Go to the Hospital");
    p.anim("PickDish", true);
    p.release();
    markNext(p.Level9FootSetp2, p.Level9TriggerPoint2);
  });
}

// 2. Get into the car.
void driveToHospital(HandlerBook& book) {
  // Limited to index 9, since index 11 registers CarIn and CarActive as well, with other markers
  // and another destination.
  book.pressStep("CarIn", {9}, [](P& p) { boardCar(p, p.Level9TriggerPoint2, p.Level9FootSetp2); });
  book.handler("CarActive", {9}, [](P& p) {
    driveNewCar(p, "Hurry,Up Go to the Hospital", p.Level9TriggerPoint3, 4);
    p.ad();
  });
}

// 3. Park at the hospital: the wait after the arrival (no ad here).
void hospitalArrival(HandlerBook& book) {
  // Point 3 is the parking marker and point 4 the door where DoctorMetting is pressed. The
  // carrying pose is set again after the mother has been placed, because she walks in with the
  // child. Keep the designated fields in their declared order.
  book.shopArrival({9}, [](P& p) {
    parkAndWalkIn(p, {.parking = p.Level9TriggerPoint3, .carToStop = nullptr, .guide = p.Level9FootSetp3,
                      .door = p.Level9TriggerPoint4, .position = Vec3(240.94f, 0.14f, 320.13f), .yaw = -104});
    p.anim("PickDish", true);
    instruct("Hury,up Go to the hospital", "Hury,up meet the Doctor Urgent your child condition is serious");
  });
}

// 4. See the doctor: one conversation line per click of the doctor's talk button.
void closeDoctorTalk(P& p) {
  // Closing action of the doctor's talk. It takes back what DoctorMettingWait set: the mother's
  // body returns, the dummy child goes and the button is hidden. The child is shown in her hand
  // again for the way to point 5.
  endTalk(p, "Reach the Car and Back to home");
  markNext(p.Level9FootSetp4, p.Level9TriggerPoint5);
  P::show(p.ChildPlayerHand, true);
  P::show(p.HospitalDummyChild, false);
  P::show(p.MotherBodyTransform, true);
  P::show(p.TalkButtonDoctor, false);
  p.ad();
}

void seeDoctor(HandlerBook& book) {
  book.pressStep("DoctorMetting", [](P& p) { arriveFaded(p, p.Level9TriggerPoint4, p.Level9FootSetp3); });
  // The mother's body is hidden and HospitalDummyChild shown for the length of the talk;
  // closeDoctorTalk() reverses both. The greeting is set here with note(), so the 6 lines of
  // DiscussWithDoctor start with the doctor's reply and make 7 in all.
  book.handler("DoctorMettingWait", [](P& p) {
    p.fadeOff();
    P::show(p.MotherBodyTransform, false);
    P::show(p.PlayerCamera, false);
    P::show(p.MotherCameraView, true);
    p.openTalkOn(p.CameraViewHospital);
    P::show(p.TalkButtonDoctor, true);
    P::show(p.HospitalDummyChild, true);
    p.note("Hello Doctor!");
    P::DoctorMetting = false;
    hd::engine().log().info("LAST_lINE");
  });
  book.handler("DiscussWithDoctor", [](P& p) {
    static const std::vector<const char*> lines = {
        "Doctor: Am Fine!",
        "Mom: nice! I Want to discuss my child health he is feel pain in stomach in the morning",
        " Doctor: okay last night what food he eat? ",
        " Mom: Sir he eat last night with butter cake with cold drink",
        "Doctor: Ok mam, i wrote a some medience for recovery and feel better after he take the mediciene",
        "Mom: Thanks Doctor nice to meet you",
    };
    // The callback holds the PlayerHandler by reference, so the object must outlive the
    // conversation.
    p.converse(lines, p.CameraViewHospital, [&p] { closeDoctorTalk(p); });
  });
}

// 5. Back to the car and home.
void driveHomeFromHospital(HandlerBook& book) {
  book.pressStep("BackHome", {9}, [](P& p) {
    p.done("great back to home");
    P::show(p.Level9TriggerPoint5, false);
    p.ad();
    p.freeze();
  });
  // The press used done() instead of a fade, so there is no fade to lift. The mother leaves the
  // walking mode before the drive view comes on.
  book.handler("BackHomeWait", {9}, [](P& p) {
    P::BackHome = false;
    leaveOnFoot(p);
    driveView(p);
    p.note("Hurry Up mom Back To Home");
    // The car needs both its controller on and its body non-kinematic to drive; either one alone
    // would leave it standing. The camera follow is set up after that. This chain then ends by
    // showing point 6 and queues no Complete itself.
    p.setKitController(p.PlayerNewCar, true);
    p.setKinematic(p.PlayerNewCar, false);
    followNewCar(p);
    P::show(p.Level9TriggerPoint6, true);
    p.noteOffAfter(3);
  });
}

void registerLevel9(HandlerBook& book) {
  takeSickChild(book);
  driveToHospital(book);
  hospitalArrival(book);
  seeDoctor(book);
  driveHomeFromHospital(book);
}

// ---- Level index 10: the child to bed (the mother keeps walking) ----

void registerLevel10(HandlerBook& book) {
  book.pressStep("DropChildEnd", [](P& p) { arriveFadedWalking(p, p.Level10FootSetp1, p.Level10TriggerPoint1); });
  // No release() is needed because the press lets the mother keep walking. The carried child is
  // exchanged for DropChildBed before finishCarrying() ends the carrying, and Complete follows
  // after a delay of 4.
  book.handler("DropChildEndWait", [](P& p) {
    p.fadeOff();
    P::DropChildEnd = false;
    putDown(p.ChildPlayerHand, p.DropChildBed);
    finishCarrying(p, "WelDone Mom");
    p.invoke("Complete", 4);
  });
}

// ---- Level index 11: the pharmacy ----

// 1. Get into the car.
void driveToPharmacy(HandlerBook& book) {
  book.pressStep("CarIn", {11}, [](P& p) { boardCar(p, p.level12triggercarin1, p.footstep1); });
  // Does the steps one by one where the other levels call driveNewCar(), so the CarIn flag has to
  // be cleared here by hand. Walking is left before the drive camera and canvas are shown.
  book.handler("CarActive", {11}, [](P& p) {
    leaveOnFoot(p);
    P::CarIn = false;
    P::show(p.DriveCamera, true);
    P::show(p.DriveCanvas, true);
    P::show(p.level12triggerpharmacy2, true);
    p.note("hurry up go to the pharmacy");
    steerNewCar(p);
    p.noteOffAfter(4);
  });
}

// 2. Park at the pharmacy: the wait after the arrival.
void pharmacyArrival(HandlerBook& book) {
  // Written out by hand instead of through parkAndWalkIn(): the parking marker is exchanged for
  // the pharmacy entrance, and ShopingDrop is cleared here.
  book.shopArrival({11}, [](P& p) {
    P::show(p.level12triggerpharmacy2, false);
    P::show(p.level12triggerpharmacyin3, true);
    P::ShopingDrop = false;
    walkFromCar(p, p.PlayerCar);
    stepOut(p, Vec3(240.7f, 1.02f, 252.16f), 90);
    instruct("Hury,up Go Inside the Pharmacy");
    p.ad();
  });
}

// 3. Buy the medicine (the press step, a fade, is the dispatcher's own; no freeze).
void buyMedicine(HandlerBook& book) {
  // The handler name ends in a double n, while the flag it clears is pharmacyin. The entrance
  // marker is exchanged for the exit marker, where the pharmacyout press follows.
  book.handler("Pharmacyinn", [](P& p) {
    p.fadeOff();
    P::pharmacyin = false;
    P::show(p.level12triggerpharmacyout4, true);
    P::show(p.level12triggerpharmacyin3, false);
    p.note("Great now go back to the car");
  });
}

// 4. Back to the car and home.
void leavePharmacy(HandlerBook& book) {
  book.pressStep("pharmacyout", [](P& p) { checkOut(p, p.level12triggerpharmacyout4, "great now go back to home"); });
  // Only the capital P sets this name apart from its press step. The mother is released before
  // driveHome() puts the player in the car, with level12triggerhome5 as the goal; the chain ends
  // there and queues no Complete itself.
  book.handler("Pharmacyout", [](P& p) {
    p.release();
    P::pharmacyout = false;
    driveHome(p, p.PlayerNewCar, p.level12triggerhome5, "Hurry Up Reach the Home and give the Medicine to child");
  });
}

void registerLevel11(HandlerBook& book) {
  driveToPharmacy(book);
  pharmacyArrival(book);
  buyMedicine(book);
  leavePharmacy(book);
}

// ---- Level index 12: the medicine (the mother keeps walking) ----

void registerLevel12(HandlerBook& book) {
  // The press step dropmedicine and the handler dropMedicine differ in one capital letter, so keep
  // both spellings. As at index 10, the mother is not held, and the handler has no release().
  book.pressStep("dropmedicine", [](P& p) { arriveFadedWalking(p, p.Level13footsteps, p.Level13trigger); });
  book.handler("dropMedicine", [](P& p) {
    p.fadeOff();
    P::dropmedicine = false;
    p.note("WelDone Mom");
    p.invoke("Complete", 2);
  });
}

// ---- Level index 13: the mother goes to sleep ----

void registerLevel13(HandlerBook& book) {
  book.pressStep("sleepingmom", [](P& p) { arriveFaded(p, p.level14trigger, p.level14footsteps); });
  // Uses a cut-scene object of its own, MomCutSceneSleeping2, so a change to the bedtime scene of
  // index 8 does not reach this one.
  book.handler("sleepinggmom", [](P& p) {
    goToBed(p, P::sleepingmom, p.MotherBodyTransform, p.MomCutSceneSleeping2);
    P::show(p.PlayerControl, true);
    p.invoke("sleepcutsceneclose", 8);
  });
  // Only the first child of the cut-scene object is switched off, not the object itself. Complete
  // comes 2 later, which makes a delay of 8 + 2 = 10 from the start of sleepinggmom.
  book.handler("sleepcutsceneclose", [](P& p) {
    showChild0(p.MomCutSceneSleeping2, false);
    p.invoke("Complete", 2);
  });
}

}  // namespace

void registerLevels8to13(HandlerBook& book) {
  using R = Levels8to13Refs;
  // Each row ties a scene name to the member spelled the same way, odd spellings and mixed case
  // included. Renaming a member here does not rename it in the scene, so the string must stay as
  // the scene has it.
  book.fields<R>({
      {"Level8TriggerPoint1", &R::Level8TriggerPoint1}, {"Level8TriggerPoint2", &R::Level8TriggerPoint2},
      {"Level8TriggerPoint3", &R::Level8TriggerPoint3}, {"Level8TriggerPoint4", &R::Level8TriggerPoint4},
      {"Level8TriggerPoint5", &R::Level8TriggerPoint5}, {"Level8TriggerPoint6", &R::Level8TriggerPoint6},
      {"Level8FootSetp1", &R::Level8FootSetp1}, {"Level8FootSetp2", &R::Level8FootSetp2},
      {"Level8FootSetp3", &R::Level8FootSetp3}, {"Level8FootSetp4", &R::Level8FootSetp4},
      {"MomCutSceneSleeping", &R::MomCutSceneSleeping}, {"SleepKidsGirl", &R::SleepKidsGirl},
      {"SleepKidsBoy", &R::SleepKidsBoy}, {"DummyGirl", &R::DummyGirl}, {"DummyBoy", &R::DummyBoy},
      {"Level9TriggerPoint1", &R::Level9TriggerPoint1}, {"Level9TriggerPoint2", &R::Level9TriggerPoint2},
      {"Level9TriggerPoint3", &R::Level9TriggerPoint3}, {"Level9TriggerPoint4", &R::Level9TriggerPoint4},
      {"Level9TriggerPoint5", &R::Level9TriggerPoint5}, {"Level9TriggerPoint6", &R::Level9TriggerPoint6},
      {"Level9FootSetp1", &R::Level9FootSetp1}, {"Level9FootSetp2", &R::Level9FootSetp2},
      {"Level9FootSetp3", &R::Level9FootSetp3}, {"Level9FootSetp4", &R::Level9FootSetp4},
      {"ChildPickBad", &R::ChildPickBad}, {"HospitalDummyChild", &R::HospitalDummyChild},
      {"Level10TriggerPoint1", &R::Level10TriggerPoint1}, {"Level10FootSetp1", &R::Level10FootSetp1},
      {"DropChildBed", &R::DropChildBed}, {"level12triggercarin1", &R::level12triggercarin1},
      {"footstep1", &R::footstep1}, {"level12triggerpharmacy2", &R::level12triggerpharmacy2},
      {"level12triggerpharmacyin3", &R::level12triggerpharmacyin3},
      {"level12triggerpharmacyout4", &R::level12triggerpharmacyout4}, {"level12triggerhome5", &R::level12triggerhome5},
      {"Level13trigger", &R::Level13trigger}, {"Level13footsteps", &R::Level13footsteps},
      {"level14trigger", &R::level14trigger}, {"level14footsteps", &R::level14footsteps},
      {"MomCutSceneSleeping2", &R::MomCutSceneSleeping2},
  });
  registerLevel8(book);
  registerLevel9(book);
  registerLevel10(book);
  registerLevel11(book);
  registerLevel12(book);
  registerLevel13(book);
}
