// The task steps of level indices 4 to 7: lunch and the school pick-up (4), buying a dog and
// the park (5), home from the park, homework and television (6), and the dinner chain that
// level index 7's object holds.
#include "gameplay/levels/Levels4to7.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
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


// The kit's follow camera (on DriveCamera) follows the new car from now on.
void followNewCar(PlayerHandler& p) {
  if (!p.DriveCamera) return;
  if (auto* follow = p.DriveCamera->getComponent<hd::FollowCamera>()) follow->target = p.PlayerNewCar;
}

// ---- Level index 4: lunch and the school pick-up ----

void registerLevel4(HandlerBook& book) {
  // 1. Cook lunch.
  book.pressStep("LunchBaking", [](P& p) {
    hd::engine().log().info("LunchTime");
    p.fadeOn();
    p.freeze();
    P::show(p.Level5FootSetp1, false);
    P::show(p.Level5TriggerPoint1, false);
  });
  book.handler("LunchWait", [](P& p) {
    p.fadeOff();
    p.release();
    p.anim("WashDish", true);
    P::LunchBaking = false;
    P::show(p.KitchenLunchCamera, true);
    P::show(p.PlayerControl, false);
    p.placeMother(Vec3(-104.87f, 1.011f, 257.872f), 150.2f);
    P::show(p.FirePot, true);
    p.invoke("LunchBakingWait", 4);
  });
  book.handler("LunchBakingWait", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::setDoneNote("WellDone Now Pick Up the Child He Is Waiting For You");
    P::showInstructionPanel();
    P::setTextNote("WellDone Now Pick Up the Child He Is Waiting For You");
    p.anim("WashDish", false);
    P::show(p.FirePot, false);
    P::show(p.Level5FootSetp2, true);
    P::show(p.Level5TriggerPoint2, true);
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.KitchenLunchCamera, false);
    p.ad();
  });

  // 2. Get into the car.
  book.pressStep("CarIn", {4}, [](P& p) {
    p.done("Drive the car safely");
    p.ad();
    P::show(p.Level5TriggerPoint2, false);
    P::show(p.Level5FootSetp2, false);
    p.freeze();
  });
  book.handler("CarActive", {4}, [](P& p) {
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::CarIn = false;
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Go to the School");
    P::show(p.Level5TriggerPoint3, true);
    p.setKitController(p.PlayerNewCar, true);
    followNewCar(p);
    p.noteOffAfter(4);
  });

  // 3. Pick the child up at school: the "ChildPick" volume acts at once and calls this.
  book.handler("level5_cutscene", [](P& p) {
    P::show(p.ChildDummyPick, true);
    p.invoke("ChildPickWait", 6);
  });
  book.handler("ChildPickWait", [](P& p) {
    P::show(p.ChildDummyPick, false);
    p.setKinematic(p.PlayerNewCar, false);
    P::show(p.Level5TriggerPoint4, true);
    P::ChildPick = false;
  });

  // 4. Bring the child home: the "ChildHomeDrop" volume acts at once and calls this.
  book.handler("ChildHomeDropWait", [](P& p) {
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.Mother, true);
    p.release();
    p.placeMother(Vec3(-79.57f, 0.16f, 252.78f), 0);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Level5TriggerPoint5, true);
    P::show(p.Level5FootSetp3, true);
    p.note("Go to the Kitchen Pick Up the Food");
  });

  // 5. Pick up the lunch (no fade).
  book.pressStep("LunchPick", [](P& p) {
    p.freeze();
    P::show(p.Level5TriggerPoint5, false);
    P::show(p.Level5FootSetp3, false);
  });
  book.handler("LunchPickWait", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    p.release();
    P::show(p.PlayerHandLunchTry, true);
    P::show(p.Level5FootSetp4, true);
    P::show(p.Level5TriggerPoint6, true);
    p.anim("PickDish", true);
    P::setDoneNote("Serve the Food From her Child She Is Waiting on Dinning Table ");
    P::showInstructionPanel();
    P::setTextNote("Serve the Food From her Child She Is Waiting on Dinning Table ");
    P::show(p.ChildDummyDrop, false);
    P::show(p.ChildTableDummy, true);
    P::LunchPick = false;
    p.ad();
  });

  // 6. Serve lunch.
  book.pressStep("LunchServe", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.Level5TriggerPoint6, false);
    P::show(p.Level5FootSetp4, false);
  });
  book.handler("LunchServeWait", [](P& p) {
    p.fadeOff();
    P::show(p.PlayerHandLunchTry, false);
    P::show(p.DropLunchTeray, true);
    p.release();
    P::showInstructionPanel();
    P::setTextNote("Child Take Lunch And prepare your Home Work");
    p.anim("PickDish", false);
    p.anim("PlaceFoodServe", true);
    P::LunchServe = false;
    p.invoke("Complete", 4);
  });
}

// ---- Level index 5: buying a dog and the park ----

void closePetShopTalk(P& p) {
  P::setTextNote("Oh So nice Hurry Up,Reach the Car");
  P::show(p.MotherCameraView, false);
  P::show(p.PlayerCamera, true);
  P::show(p.PlayerControl, true);
  p.release();
  P::show(p.Level6FootSetp3, true);
  P::show(p.Level6TriggerPoint4, true);
  P::show(p.PetDogPlayerHand, true);
  p.anim("PickDish", true);
  P::show(p.TalkPetShopButton, false);
}

void registerLevel5(HandlerBook& book) {
  // 1. Get into the car.
  book.pressStep("CarIn", {5}, [](P& p) {
    p.done("Drive the car safely");
    p.ad();
    P::show(p.Level6TriggerPoint1, false);
    P::show(p.Level6FootSetp1, false);
    p.freeze();
  });
  book.handler("CarActive", {5}, [](P& p) {
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::CarIn = false;
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Go to the Pet Shop");
    P::show(p.Level6TriggerPoint2, true);
    p.setKitController(p.PlayerNewCar, true);
    followNewCar(p);
    p.noteOffAfter(10);
  });

  // 2. Park at the pet shop: the "ShopingDrop" volume starts the shop wait; after it the
  // mother walks, and the car's kit controller is left enabled.
  book.shopArrival({5}, [](P& p) {
    P::show(p.Level6TriggerPoint2, false);
    P::ShopingDrop = false;
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Level6FootSetp2, true);
    P::show(p.Level6TriggerPoint3, true);
    P::show(p.Mother, true);
    p.placeMother(Vec3(241.433f, 0.17f, 253.6528f), -94.71101f);
    p.release();
    P::setDoneNote("Hury,up Go Inside the market");
    P::showInstructionPanel();
    P::setTextNote("Hury,up Go Inside the PetShop");
    p.ad();
  });

  // 3. Choose a dog: the talk button moves the conversation on one line per click.
  book.pressStep("PetPurchase", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.Level6TriggerPoint3, false);
    P::show(p.Level6FootSetp2, false);
  });
  book.handler("PetPurchaseWait", [](P& p) {
    p.fadeOff();
    p.release();
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, true);
    P::show(p.MotherCameraView, true);
    P::PetPurchase = false;
    p.placeMother(Vec3(231.496f, 0.219f, 253.115f), -91.2f);
    P::show(p.TalkPetShopButton, true);
    p.note("Mom: Hello! How Are You");
  });
  book.handler("DiscussWithPetShoper", [](P& p) {
    static const std::vector<const char*> lines = {
        "ShopKipper: Am Fine! Mam.",
        "Mom: OK! I Want to buy a Dog So What Type of Dod You have!",
        " ShopKipper: Sure,Mam We have Many Animal Like PetDog, LittleCattle With Better,But I Recomend You Buy "
        "German Shaperd its Amazing",
        " Mom: Are You Sure! What Price of this Dog",
        "ShopKipper: Yes mam, Mam actullay we sell this Dog for 25% Discount becasue you are my valueable Customer",
        "Mom: Oh, Nice Tell me Total Amount ",
        "ShopKipper: Mam Only 200$",
        "Mom: Thanks for your feedback",
    };
    p.converse(lines, p.CameraViewPositionShop, [&p] { closePetShopTalk(p); });
  });

  // 4. Leave the pet shop.
  book.pressStep("PetShopOut", [](P& p) {
    p.done("now go back to home after buy pet");
    p.freeze();
    P::show(p.Level6TriggerPoint4, false);
    P::show(p.Level6FootSetp3, false);
    p.ad();
  });
  book.handler("PetShopOutWait", [](P& p) {
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::PetShopOut = false;
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Go to the Park Location");
    P::show(p.Level6TriggerPoint5, true);
    p.anim("PickDish", false);
    P::show(p.PetDogPlayerHand, false);
    p.setKinematic(p.PlayerNewCar, false);
    p.noteOffAfter(4);
  });

  // 5. Park at the park: pressed from the car; the handler puts the mother on foot.
  book.pressStep("ParkStay", [](P& p) {
    p.fadeOn();
    P::show(p.Level6TriggerPoint5, false);
    p.setKinematic(p.PlayerNewCar, true);
  });
  book.handler("ParkStayWait", [](P& p) {
    P::ParkStay = false;
    p.fadeOff();
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Level6TriggerPoint6, true);
    P::show(p.Mother, true);
    p.placeMother(Vec3(-102.3411f, 0.1392295f, 130.7134f), 150);
    p.release();
    p.anim("PickDish", true);
    P::show(p.PetDogPlayerHand, true);
    P::show(p.Level6FootSetp4, true);
    p.note("Hurry Up Mom go and Surprize Your Child For Dog");
  });

  // 6. Surprise the children: the cut-scene plays by itself once shown.
  book.pressStep("ParkCutScene", [](P& p) {
    p.fadeOn();
    P::show(p.Level6TriggerPoint6, false);
    p.freeze();
  });
  book.handler("ParkCutSceneWait", [](P& p) {
    P::ParkCutScene = false;
    p.fadeOff();
    P::show(p.timelinecutscene, true);
    P::show(p.PetDogPlayerHand, false);
    p.release();
    p.anim("PickDish", false);
    P::show(p.PlayerCamera, false);
    p.placeMother(Vec3(55.64f, 0, 124.33f), -180);
    p.note("WellDone");
    p.invoke("Complete", 16);
  });
}

// ---- Level index 6: home from the park, homework and television ----

void registerLevel6(HandlerBook& book) {
  // 1. Back to the car.
  book.pressStep("BackHome", {6}, [](P& p) {
    p.fadeOn();
    P::show(p.Level7TriggerPoint1, false);
    p.freeze();
  });
  book.handler("BackHomeWait", {6}, [](P& p) {
    p.fadeOff();
    P::BackHome = false;
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.PlayerCamera, false);
    P::show(p.DriveCanvas, true);
    P::show(p.DriveCamera, true);
    p.note("Hurry Up mom Back To Home");
    p.setKitController(p.PlayerNewCar, true);
    followNewCar(p);
    P::show(p.Level7TriggerPoint2, true);
    p.noteOffAfter(3);
  });

  // 2. Arrive home: pressed from the car.
  book.pressStep("ParkReachHome", [](P& p) {
    p.done("go inside the home and help children for home work");
    P::show(p.Level7TriggerPoint2, false);
    p.setKinematic(p.PlayerNewCar, true);
    p.ad();
  });
  book.handler("ParkReachHomeWait", [](P& p) {
    P::ParkReachHome = false;
    P::show(p.Mother, true);
    p.release();
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    P::show(p.Level7TriggerPoint3, true);
    P::show(p.Level7FootSetp1, true);
    p.placeMother(Vec3(-79.31947f, 0.15f, 252.412f), -103.271f);
    p.note("Go to the Kids and help them on Home Work");
    P::show(p.DummyKidsHomeWork, true);
  });

  // 3. Homework: a cut-scene in place of the mother.
  book.pressStep("HomeWork", [](P& p) {
    p.fadeOn();
    P::show(p.Level7TriggerPoint3, false);
    P::show(p.Level7FootSetp1, false);
    p.freeze();
  });
  book.handler("HomeWorkWait", [](P& p) {
    p.fadeOff();
    P::HomeWork = false;
    P::show(p.PlayerControl, false);
    P::show(p.Mother, false);
    P::show(p.CutSceneHomeWork, true);
    p.invoke("WaitCutSceneHomeWork", 8);
  });
  book.handler("WaitCutSceneHomeWork", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::show(p.CutSceneHomeWork, false);
    P::show(p.Mother, true);
    p.release();
    P::show(p.PlayerControl, true);
    P::show(p.Level7FootSetp2, true);
    P::show(p.Level7TriggerPoint4, true);
    P::show(p.KidsWatchTv, true);
    P::setDoneNote("Go to the playWatch Area");
    P::showInstructionPanel();
    P::setTextNote("Go to the playWatch Area");
    p.ad();
  });

  // 4. Television.
  book.pressStep("WatchTv", [](P& p) {
    p.fadeOn();
    P::show(p.Level7TriggerPoint4, false);
    P::show(p.Level7FootSetp2, false);
    p.freeze();
  });
  book.handler("WatchTvWait", [](P& p) {
    p.fadeOff();
    P::WatchTv = false;
    P::show(p.Mother, false);
    P::show(p.PlayerControl, false);
    P::show(p.CutSceneWatchTv, true);
    p.note("WellDone");
    p.invoke("Complete", 13);
  });
}

// ---- The dinner chain (level index 7's object) ----

void registerDinner(HandlerBook& book) {
  // 1. Cook dinner.
  book.pressStep("Dinnerbacking", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.footsteps1, false);
    P::show(p.leveltrigger1, false);
  });
  book.handler("dinnerwait", [](P& p) {
    p.fadeOff();
    p.release();
    p.anim("WashDish", true);
    P::Dinnerbacking = false;
    P::show(p.PlayerControl, false);
    P::show(p.KitchnCamera, true);
    p.placeMother(Vec3(-104.87f, 1.011f, 257.872f), 150.2f);
    P::show(p.FirePt, true);
    p.invoke("dinnerbackingwait", 4);
  });
  book.handler("dinnerbackingwait", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::setDoneNote("WellDone Now Tell the Children the dinner is ready");
    P::showInstructionPanel();
    P::setTextNote("WellDone Now Tell the Children the dinner is ready");
    p.anim("WashDish", false);
    P::show(p.ChildDummy, true);
    P::show(p.FirePt, false);
    P::show(p.footsteps2, true);
    P::show(p.leveltrigger2, true);
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.KitchnCamera, false);
    p.ad();
  });

  // 2. Call the children.
  book.pressStep("comechild", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.footsteps2, false);
    P::show(p.leveltrigger2, false);
  });
  book.handler("Comechild", [](P& p) {
    p.fadeOff();
    p.release();
    P::comechild = false;
    p.note("Chidren come fast the dinner is ready I am going to serve");
    P::show(p.footsteps3, true);
    P::show(p.leveltrigger3, true);
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    p.ad();
  });

  // 3. Pick up the food (no fade).
  book.pressStep("LunhPick", [](P& p) {
    p.freeze();
    P::show(p.footsteps3, false);
    P::show(p.leveltrigger3, false);
  });
  book.handler("lunchpickwait", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    p.release();
    P::show(p.PlayerLunchTry, true);
    P::show(p.footsteps4, true);
    P::show(p.leveltrigger4, true);
    p.anim("PickDish", true);
    P::setDoneNote("Serve the Food From her Child She Is Waiting on Dinning Table ");
    P::showInstructionPanel();
    P::setTextNote("Serve the Food From her Child She Is Waiting on Dinning Table ");
    P::show(p.childtablee, true);
    P::LunhPick = false;
    p.ad();
  });

  // 4. Serve dinner.
  book.pressStep("LunhServe", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.footsteps4, false);
    P::show(p.leveltrigger4, false);
  });
  book.handler("lunchservewait", [](P& p) {
    p.fadeOff();
    p.release();
    P::showInstructionPanel();
    P::setTextNote("Child Take Lunch ");
    p.anim("PickDish", false);
    p.anim("PlaceFoodServe", true);
    P::show(p.PlayerLunchTry, false);
    P::show(p.DropLTeray, true);
    P::LunhServe = false;
    p.invoke("Complete", 4);
  });
}

using Ref = hd::GameObject* Levels4to7Refs::*;
void fields(HandlerBook& book, std::initializer_list<std::pair<const char*, Ref>> all) {
  for (const auto& [name, member] : all) book.field(name, member);
}

}  // namespace

void registerLevels4to7(HandlerBook& book) {
  using R = Levels4to7Refs;
  fields(book, {
      {"Level5TriggerPoint1", &R::Level5TriggerPoint1}, {"Level5TriggerPoint2", &R::Level5TriggerPoint2},
      {"Level5TriggerPoint3", &R::Level5TriggerPoint3}, {"Level5TriggerPoint4", &R::Level5TriggerPoint4},
      {"Level5TriggerPoint5", &R::Level5TriggerPoint5}, {"Level5TriggerPoint6", &R::Level5TriggerPoint6},
      {"Level5FootSetp1", &R::Level5FootSetp1}, {"Level5FootSetp2", &R::Level5FootSetp2},
      {"Level5FootSetp3", &R::Level5FootSetp3}, {"Level5FootSetp4", &R::Level5FootSetp4},
      {"FirePot", &R::FirePot}, {"ChildDummyPick", &R::ChildDummyPick}, {"ChildDummyDrop", &R::ChildDummyDrop},
      {"ChildTableDummy", &R::ChildTableDummy}, {"PlayerHandLunchTry", &R::PlayerHandLunchTry},
      {"DropLunchTeray", &R::DropLunchTeray},
      {"Level6TriggerPoint1", &R::Level6TriggerPoint1}, {"Level6TriggerPoint2", &R::Level6TriggerPoint2},
      {"Level6TriggerPoint3", &R::Level6TriggerPoint3}, {"Level6TriggerPoint4", &R::Level6TriggerPoint4},
      {"Level6TriggerPoint5", &R::Level6TriggerPoint5}, {"Level6TriggerPoint6", &R::Level6TriggerPoint6},
      {"Level6FootSetp1", &R::Level6FootSetp1}, {"Level6FootSetp2", &R::Level6FootSetp2},
      {"Level6FootSetp3", &R::Level6FootSetp3}, {"Level6FootSetp4", &R::Level6FootSetp4},
      {"PetDogPlayerHand", &R::PetDogPlayerHand}, {"timelinecutscene", &R::timelinecutscene},
      {"Level7TriggerPoint1", &R::Level7TriggerPoint1}, {"Level7TriggerPoint2", &R::Level7TriggerPoint2},
      {"Level7TriggerPoint3", &R::Level7TriggerPoint3}, {"Level7TriggerPoint4", &R::Level7TriggerPoint4},
      {"Level7FootSetp1", &R::Level7FootSetp1}, {"Level7FootSetp2", &R::Level7FootSetp2},
      {"DummyKidsHomeWork", &R::DummyKidsHomeWork}, {"CutSceneHomeWork", &R::CutSceneHomeWork},
      {"KidsWatchTv", &R::KidsWatchTv}, {"CutSceneWatchTv", &R::CutSceneWatchTv},
      {"leveltrigger1", &R::leveltrigger1}, {"leveltrigger2", &R::leveltrigger2},
      {"leveltrigger3", &R::leveltrigger3}, {"leveltrigger4", &R::leveltrigger4},
      {"footsteps1", &R::footsteps1}, {"footsteps2", &R::footsteps2},
      {"footsteps3", &R::footsteps3}, {"footsteps4", &R::footsteps4},
      {"FirePt", &R::FirePt}, {"ChildDummy", &R::ChildDummy}, {"childtablee", &R::childtablee},
      {"PlayerLunchTry", &R::PlayerLunchTry}, {"DropLTeray", &R::DropLTeray},
  });
  registerLevel4(book);
  registerLevel5(book);
  registerLevel6(book);
  registerDinner(book);
}
