// The task steps of level indices 8 to 13: bedtime for the mother, the girl and the boy; the
// sick child taken to the hospital, put to bed, the pharmacy and the medicine; the mother's sleep.
#include "gameplay/levels/Levels8to13.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"

using hd::Vec3;
using P = PlayerHandler;

namespace {

void showChild0(hd::GameObject* object, bool on) {
  if (object) P::show(object->child(0), on);
}
void followNewCar(P& p) {
  if (!p.DriveCamera) return;
  if (auto* follow = p.DriveCamera->getComponent<hd::FollowCamera>()) follow->target = p.PlayerNewCar;
}

// ---- Level index 8: bedtime ----

void registerLevel8(HandlerBook& book) {
  // 1. The mother changes for the night.
  book.pressStep("MotherClothChange", [](P& p) {
    p.fadeOn();
    P::show(p.Level8TriggerPoint1, false);
    P::show(p.Level8FootSetp1, false);
    p.freeze();
  });
  book.handler("MotherClothChangeWait", [](P& p) {
    p.fadeOff();
    P::MotherClothChange = false;
    p.release();
    if (p.MotherBodyTransform) {
      P::show(p.MotherBodyTransform->child(0), false);
      P::show(p.MotherBodyTransform->child(3), true);
    }
    P::showInstructionPanel();
    P::setTextNote("Now Go to the Bed and Sleeping with Good Dreams");
    P::show(p.Level8TriggerPoint2, true);
    P::show(p.Level8FootSetp2, true);
  });

  // 2. The mother goes to bed; the girl takes over.
  book.pressStep("MomSleep", [](P& p) {
    p.fadeOn();
    P::show(p.Level8TriggerPoint2, false);
    P::show(p.Level8FootSetp2, false);
    p.freeze();
  });
  book.handler("MomSleepWait", [](P& p) {
    p.fadeOff();
    P::MomSleep = false;
    P::show(p.MotherBodyTransform, false);
    p.release();
    P::show(p.MomCutSceneSleeping, true);
    p.invoke("MomSleepCutScene", 8);
  });
  book.handler("MomSleepCutScene", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::show(p.GirlBodyTransform, true);
    showChild0(p.MomCutSceneSleeping, false);
    p.setAvatar(p.PlayerGirl);
    p.placeMother(Vec3(-91.647f, 1.04f, 251.663f), -150);
    p.setOutfit(p.GirlBodyTransform, 2, 3);
    P::setDoneNote("Go to the Mom WashRoom and Change Your Sleeping Dress");
    P::show(p.PlayerControl, true);
    P::showInstructionPanel();
    P::setTextNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::show(p.DummyGirl, false);
    P::show(p.Level8FootSetp1, true);
    P::show(p.Level8TriggerPoint3, true);
    p.ad();
    p.noteOffAfter(10);
  });

  // 3. The girl changes (no fade).
  book.pressStep("GirlCloth", {8}, [](P& p) {
    P::show(p.Level8TriggerPoint3, false);
    P::show(p.Level8FootSetp1, false);
    p.freeze();
  });
  book.handler("GirlClothChange", {8}, [](P& p) {
    P::GirlCloth = false;
    p.release();
    p.setOutfit(p.GirlBodyTransform, 3, 2);
    P::show(p.Level8TriggerPoint4, true);
    P::show(p.Level8FootSetp3, true);
    P::showInstructionPanel();
    P::setTextNote("Go to the Room and take rest with Good Sleeping");
  });

  // 4. The girl goes to bed; the boy takes over.
  book.pressStep("GirlSleep", [](P& p) {
    p.fadeOn();
    P::show(p.Level8TriggerPoint4, false);
    P::show(p.Level8FootSetp3, false);
    p.freeze();
  });
  book.handler("GirlSleepWait", [](P& p) {
    p.fadeOff();
    P::GirlSleep = false;
    P::show(p.GirlBodyTransform, false);
    p.release();
    P::show(p.SleepKidsGirl, true);
    p.invoke("GirlSleepCutScene", 8);
  });
  book.handler("GirlSleepCutScene", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::show(p.BoyBodyTransform, true);
    showChild0(p.SleepKidsGirl, false);
    p.setAvatar(p.PlayerBoy);
    p.placeMother(Vec3(-91.647f, 1.04f, 251.663f), -150);
    p.setOutfit(p.BoyBodyTransform, 2, 3);
    P::setDoneNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::setTextNote("Go to the Mom WashRoom Change Your Sleeping Dress");
    P::showInstructionPanel();
    P::show(p.DummyBoy, false);
    P::show(p.Level8FootSetp1, true);
    P::show(p.Level8TriggerPoint5, true);
    p.ad();
  });

  // 5. The boy changes.
  book.pressStep("BoyCloth", {8}, [](P& p) {
    p.fadeOn();
    P::show(p.Level8TriggerPoint5, false);
    P::show(p.Level8FootSetp1, false);
    p.freeze();
  });
  book.handler("BoyClothChange", {8}, [](P& p) {
    p.fadeOff();
    P::BoyCloth = false;
    p.release();
    p.setOutfit(p.BoyBodyTransform, 3, 2);
    P::show(p.Level8TriggerPoint6, true);
    P::show(p.Level8FootSetp4, true);
    P::showInstructionPanel();
    P::setTextNote("WellDone Boy Go to the Room and take rest with Good Sleeping");
  });

  // 6. The boy goes to bed.
  book.pressStep("BoySleep", [](P& p) {
    p.fadeOn();
    P::show(p.Level8TriggerPoint6, false);
    P::show(p.Level8FootSetp4, false);
    p.freeze();
  });
  book.handler("BoySleepWait", [](P& p) {
    p.fadeOff();
    P::BoySleep = false;
    P::show(p.BoyBodyTransform, false);
    p.release();
    P::show(p.SleepKidsBoy, true);
    p.invoke("Complete", 8);
  });
}

// ---- Level index 9: the sick child and the hospital ----

void closeDoctorTalk(P& p) {
  P::setTextNote("Reach the Car and Back to home");
  P::show(p.MotherCameraView, false);
  P::show(p.PlayerCamera, true);
  P::show(p.PlayerControl, true);
  p.release();
  P::show(p.Level9FootSetp4, true);
  P::show(p.Level9TriggerPoint5, true);
  P::show(p.ChildPlayerHand, true);
  P::show(p.HospitalDummyChild, false);
  P::show(p.MotherBodyTransform, true);
  P::show(p.TalkButtonDoctor, false);
  p.ad();
}

void registerLevel9(HandlerBook& book) {
  // 1. Take the sick child.
  book.pressStep("ChildBad", [](P& p) {
    p.fadeOn();
    P::show(p.Level9TriggerPoint1, false);
    P::show(p.Level9FootSetp1, false);
    p.freeze();
  });
  book.handler("ChildBadWait", [](P& p) {
    p.fadeOff();
    P::ChildBad = false;
    P::show(p.ChildPlayerHand, true);
    P::show(p.ChildPickBad, false);
    p.note("Hurry,Up Go to the Hospital");
    p.anim("PickDish", true);
    p.release();
    P::show(p.Level9FootSetp2, true);
    P::show(p.Level9TriggerPoint2, true);
  });

  // 2. Get into the car.
  book.pressStep("CarIn", {9}, [](P& p) {
    p.done("Drive the car safely");
    p.ad();
    P::show(p.Level9TriggerPoint2, false);
    P::show(p.Level9FootSetp2, false);
    p.freeze();
  });
  book.handler("CarActive", {9}, [](P& p) {
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::CarIn = false;
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Hurry,Up Go to the Hospital");
    P::show(p.Level9TriggerPoint3, true);
    p.setKitController(p.PlayerNewCar, true);
    followNewCar(p);
    p.noteOffAfter(4);
    p.ad();
  });

  // 3. Park at the hospital: the wait after the arrival (no ad here).
  book.shopArrival({9}, [](P& p) {
    P::show(p.Level9TriggerPoint3, false);
    P::ShopingDrop = false;
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Level9FootSetp3, true);
    P::show(p.Level9TriggerPoint4, true);
    P::show(p.Mother, true);
    p.placeMother(Vec3(240.94f, 0.14f, 320.13f), -104);
    p.release();
    p.anim("PickDish", true);
    P::setDoneNote("Hury,up Go to the hospital");
    P::showInstructionPanel();
    P::setTextNote("Hury,up meet the Doctor Urgent your child condition is serious");
  });

  // 4. See the doctor: one conversation line per click of the doctor's talk button.
  book.pressStep("DoctorMetting", [](P& p) {
    p.fadeOn();
    P::show(p.Level9TriggerPoint4, false);
    P::show(p.Level9FootSetp3, false);
    p.freeze();
  });
  book.handler("DoctorMettingWait", [](P& p) {
    p.fadeOff();
    P::show(p.MotherBodyTransform, false);
    P::show(p.PlayerCamera, false);
    P::show(p.MotherCameraView, true);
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
    p.converse(lines, p.CameraViewHospital, [&p] { closeDoctorTalk(p); });
  });

  // 5. Back to the car and home.
  book.pressStep("BackHome", {9}, [](P& p) {
    p.done("great back to home");
    P::show(p.Level9TriggerPoint5, false);
    p.ad();
    p.freeze();
  });
  book.handler("BackHomeWait", {9}, [](P& p) {
    P::BackHome = false;
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Hurry Up mom Back To Home");
    p.setKitController(p.PlayerNewCar, true);
    p.setKinematic(p.PlayerNewCar, false);
    followNewCar(p);
    P::show(p.Level9TriggerPoint6, true);
    p.noteOffAfter(3);
  });
}

// ---- Level index 10: the child to bed (the mother keeps walking) ----

void registerLevel10(HandlerBook& book) {
  book.pressStep("DropChildEnd", [](P& p) {
    p.fadeOn();
    P::show(p.Level10FootSetp1, false);
    P::show(p.Level10TriggerPoint1, false);
  });
  book.handler("DropChildEndWait", [](P& p) {
    p.fadeOff();
    P::DropChildEnd = false;
    P::show(p.ChildPlayerHand, false);
    P::show(p.DropChildBed, true);
    P::showInstructionPanel();
    p.anim("PickDish", false);
    P::setTextNote("WelDone Mom");
    p.invoke("Complete", 4);
  });
}

// ---- Level index 11: the pharmacy ----

void registerLevel11(HandlerBook& book) {
  // 1. Get into the car.
  book.pressStep("CarIn", {11}, [](P& p) {
    p.done("Drive the car safely");
    p.ad();
    P::show(p.level12triggercarin1, false);
    P::show(p.footstep1, false);
    p.freeze();
  });
  book.handler("CarActive", {11}, [](P& p) {
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::CarIn = false;
    P::show(p.DriveCamera, true);
    P::show(p.DriveCanvas, true);
    P::show(p.level12triggerpharmacy2, true);
    p.note("hurry up go to the pharmacy");
    p.setKitController(p.PlayerNewCar, true);
    followNewCar(p);
    p.noteOffAfter(4);
  });

  // 2. Park at the pharmacy: the wait after the arrival.
  book.shopArrival({11}, [](P& p) {
    P::show(p.level12triggerpharmacy2, false);
    P::show(p.level12triggerpharmacyin3, true);
    P::ShopingDrop = false;
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    p.setKitController(p.PlayerCar, false);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Mother, true);
    p.placeMother(Vec3(240.7f, 1.02f, 252.16f), 90);
    p.release();
    P::setDoneNote("Hury,up Go Inside the Pharmacy");
    P::showInstructionPanel();
    P::setTextNote("Hury,up Go Inside the Pharmacy");
    p.ad();
  });

  // 3. Buy the medicine (the press step, a fade, is the dispatcher's own; no freeze).
  book.handler("Pharmacyinn", [](P& p) {
    p.fadeOff();
    P::pharmacyin = false;
    P::show(p.level12triggerpharmacyout4, true);
    P::show(p.level12triggerpharmacyin3, false);
    p.note("Great now go back to the car");
  });

  // 4. Back to the car and home.
  book.pressStep("pharmacyout", [](P& p) {
    P::show(p.level12triggerpharmacyout4, false);
    p.done("great now go back to home");
    p.freeze();
    p.ad();
  });
  book.handler("Pharmacyout", [](P& p) {
    p.release();
    P::pharmacyout = false;
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    p.setKitController(p.PlayerNewCar, true);
    p.setKinematic(p.PlayerNewCar, false);
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    P::show(p.level12triggerhome5, true);
    P::show(p.Mother, false);
    p.note("Hurry Up Reach the Home and give the Medicine to child");
    p.noteOffAfter(5);
  });
}

// ---- Level index 12: the medicine (the mother keeps walking) ----

void registerLevel12(HandlerBook& book) {
  book.pressStep("dropmedicine", [](P& p) {
    p.fadeOn();
    P::show(p.Level13footsteps, false);
    P::show(p.Level13trigger, false);
  });
  book.handler("dropMedicine", [](P& p) {
    p.fadeOff();
    P::dropmedicine = false;
    p.note("WelDone Mom");
    p.invoke("Complete", 2);
  });
}

// ---- Level index 13: the mother goes to sleep ----

void registerLevel13(HandlerBook& book) {
  book.pressStep("sleepingmom", [](P& p) {
    p.fadeOn();
    P::show(p.level14trigger, false);
    P::show(p.level14footsteps, false);
    p.freeze();
  });
  book.handler("sleepinggmom", [](P& p) {
    p.fadeOff();
    P::sleepingmom = false;
    P::show(p.MotherBodyTransform, false);
    p.release();
    P::show(p.MomCutSceneSleeping2, true);
    P::show(p.PlayerControl, true);
    p.invoke("sleepcutsceneclose", 8);
  });
  book.handler("sleepcutsceneclose", [](P& p) {
    showChild0(p.MomCutSceneSleeping2, false);
    p.invoke("Complete", 2);
  });
}

void registerFields(HandlerBook& book) {
  using R = Levels8to13Refs;
  book.field("Level8TriggerPoint1", &R::Level8TriggerPoint1);
  book.field("Level8TriggerPoint2", &R::Level8TriggerPoint2);
  book.field("Level8TriggerPoint3", &R::Level8TriggerPoint3);
  book.field("Level8TriggerPoint4", &R::Level8TriggerPoint4);
  book.field("Level8TriggerPoint5", &R::Level8TriggerPoint5);
  book.field("Level8TriggerPoint6", &R::Level8TriggerPoint6);
  book.field("Level8FootSetp1", &R::Level8FootSetp1);
  book.field("Level8FootSetp2", &R::Level8FootSetp2);
  book.field("Level8FootSetp3", &R::Level8FootSetp3);
  book.field("Level8FootSetp4", &R::Level8FootSetp4);
  book.field("MomCutSceneSleeping", &R::MomCutSceneSleeping);
  book.field("SleepKidsGirl", &R::SleepKidsGirl);
  book.field("SleepKidsBoy", &R::SleepKidsBoy);
  book.field("DummyGirl", &R::DummyGirl);
  book.field("DummyBoy", &R::DummyBoy);
  book.field("Level9TriggerPoint1", &R::Level9TriggerPoint1);
  book.field("Level9TriggerPoint2", &R::Level9TriggerPoint2);
  book.field("Level9TriggerPoint3", &R::Level9TriggerPoint3);
  book.field("Level9TriggerPoint4", &R::Level9TriggerPoint4);
  book.field("Level9TriggerPoint5", &R::Level9TriggerPoint5);
  book.field("Level9TriggerPoint6", &R::Level9TriggerPoint6);
  book.field("Level9FootSetp1", &R::Level9FootSetp1);
  book.field("Level9FootSetp2", &R::Level9FootSetp2);
  book.field("Level9FootSetp3", &R::Level9FootSetp3);
  book.field("Level9FootSetp4", &R::Level9FootSetp4);
  book.field("ChildPickBad", &R::ChildPickBad);
  book.field("HospitalDummyChild", &R::HospitalDummyChild);
  book.field("Level10TriggerPoint1", &R::Level10TriggerPoint1);
  book.field("Level10FootSetp1", &R::Level10FootSetp1);
  book.field("DropChildBed", &R::DropChildBed);
  book.field("level12triggercarin1", &R::level12triggercarin1);
  book.field("footstep1", &R::footstep1);
  book.field("level12triggerpharmacy2", &R::level12triggerpharmacy2);
  book.field("level12triggerpharmacyin3", &R::level12triggerpharmacyin3);
  book.field("level12triggerpharmacyout4", &R::level12triggerpharmacyout4);
  book.field("level12triggerhome5", &R::level12triggerhome5);
  book.field("Level13trigger", &R::Level13trigger);
  book.field("Level13footsteps", &R::Level13footsteps);
  book.field("level14trigger", &R::level14trigger);
  book.field("level14footsteps", &R::level14footsteps);
  book.field("MomCutSceneSleeping2", &R::MomCutSceneSleeping2);
}

}  // namespace

void registerLevels8to13(HandlerBook& book) {
  registerFields(book);
  registerLevel8(book);
  registerLevel9(book);
  registerLevel10(book);
  registerLevel11(book);
  registerLevel12(book);
  registerLevel13(book);
}
