// The task steps of level indices 4 to 7: lunch and the school pick-up (4), buying a dog and
// the park (5), home from the park, homework and television (6), and the dinner chain that
// level index 7's object holds.
#include "gameplay/levels/Levels4to7.hpp"

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/levels/StepVerbs.hpp"

using hd::Vec3;
using P = PlayerHandler;
using namespace StepVerbs;

namespace {

// ---- Level index 4: lunch and the school pick-up ----

// 1. Cook lunch.
void cookLunch(HandlerBook& book) {
  // A step has two halves: this one answers the button press and takes the marker pair of point 1,
  // and LunchWait does the work. Both are known by string, so the compiler will not catch a
  // misspelled name.
  book.pressStep("LunchBaking", [](P& p) {
    hd::engine().log().info("LunchTime");
    arriveFadedStill(p, p.Level5FootSetp1, p.Level5TriggerPoint1);
  });
  // The kitchen camera goes on and the player's controls go off before the stove starts. Nothing
  // in this handler turns them back, so the chain relies on LunchBakingWait, queued with a delay
  // of 4, to finish the scene.
  book.handler("LunchWait", [](P& p) {
    startCooking(p, P::LunchBaking);
    P::show(p.KitchenLunchCamera, true);
    P::show(p.PlayerControl, false);
    cookAtStove(p, p.FirePot);
    p.invoke("LunchBakingWait", 4);
  });
  // Ends what LunchWait began: the same FirePot is hidden and the same KitchenLunchCamera goes to
  // leaveStove(). If either object is replaced, change both handlers. In between, the marker pair
  // for the car step is set.
  book.handler("LunchBakingWait", [](P& p) {
    foodCooked(p, "WellDone Now Pick Up the Child He Is Waiting For You");
    P::show(p.FirePot, false);
    markNext(p.Level5FootSetp2, p.Level5TriggerPoint2);
    leaveStove(p, p.KitchenLunchCamera);
  });
}

// 2. Get into the car.
void driveToSchool(HandlerBook& book) {
  // CarIn is also registered for level index 5 with other markers. The list {4} ties this version
  // to its own level; without it the versions would share one name with nothing to tell them
  // apart.
  book.pressStep("CarIn", {4}, [](P& p) { boardCar(p, p.Level5TriggerPoint2, p.Level5FootSetp2); });
  book.handler("CarActive", {4}, [](P& p) { driveNewCar(p, "Go to the School", p.Level5TriggerPoint3, 4); });
}

// 3. Pick the child up at school: the "ChildPick" volume acts at once and calls this.
void pickUpChild(HandlerBook& book) {
  // The pick-up scene lasts as long as the delay of 6: ChildDummyPick is shown here and hidden
  // again by ChildPickWait.
  book.handler("level5_cutscene", [](P& p) {
    P::show(p.ChildDummyPick, true);
    p.invoke("ChildPickWait", 6);
  });
  book.handler("ChildPickWait", [](P& p) {
    P::show(p.ChildDummyPick, false);
    // A kinematic body does not react to forces, so the car has to leave that state before it can
    // drive on to point 4, which is shown next.
    p.setKinematic(p.PlayerNewCar, false);
    P::show(p.Level5TriggerPoint4, true);
    P::ChildPick = false;
  });
}

// 4. Bring the child home: the "ChildHomeDrop" volume acts at once and calls this.
void childHome(HandlerBook& book) {
  // Changes from driving to walking. The controls, the camera and the mother are shown first, then
  // she is released and placed, and the drive canvas and camera go off last. Her position is a
  // fixed world coordinate, so moving the house in the scene means changing it here too.
  book.handler("ChildHomeDropWait", [](P& p) {
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    P::show(p.Mother, true);
    p.release();
    p.placeMother(Vec3(-79.57f, 0.16f, 252.78f), 0);
    P::show(p.DriveCanvas, false);
    P::show(p.DriveCamera, false);
    markNext(p.Level5TriggerPoint5, p.Level5FootSetp3);
    p.note("Go to the Kitchen Pick Up the Food");
  });
}

// 5. Pick up the lunch (no fade).
void pickUpLunch(HandlerBook& book) {
  book.pressStep("LunchPick", [](P& p) { arriveStill(p, p.Level5TriggerPoint5, p.Level5FootSetp3); });
  // The pair passed to pickUpFood(), foot marker 4 and point 6, is the pair that the LunchServe
  // press takes, so the two must be changed together. Hiding ChildDummyDrop and showing
  // ChildTableDummy in one handler keeps both from being seen at once.
  book.handler("LunchPickWait", [](P& p) {
    pickUpFood(p, p.PlayerHandLunchTry, p.Level5FootSetp4, p.Level5TriggerPoint6);
    P::show(p.ChildDummyDrop, false);
    P::show(p.ChildTableDummy, true);
    // The flag is static: it keeps its value even when the PlayerHandler object is replaced, so
    // the step has to clear it itself.
    P::LunchPick = false;
    p.ad();
  });
}

// 6. Serve lunch.
void serveLunch(HandlerBook& book) {
  book.pressStep("LunchServe", [](P& p) { arriveFadedStill(p, p.Level5TriggerPoint6, p.Level5FootSetp4); });
  // The press faded the screen, so the fade is lifted here. PlayerHandLunchTry, which pickUpFood()
  // was given in the step before, is now exchanged for DropLunchTeray. Complete follows after a
  // delay of 4 and ends the chain.
  book.handler("LunchServeWait", [](P& p) {
    p.fadeOff();
    putDown(p.PlayerHandLunchTry, p.DropLunchTeray);
    p.release();
    serveFood(p, "Child Take Lunch And prepare your Home Work");
    P::LunchServe = false;
    p.invoke("Complete", 4);
  });
}

// The scene names run one ahead of the index: index 4 uses the Level5 fields, index 5 the Level6
// fields and index 6 the Level7 fields. Check the index, not the field name, when adding a step.
void registerLevel4(HandlerBook& book) {
  cookLunch(book);
  driveToSchool(book);
  pickUpChild(book);
  childHome(book);
  pickUpLunch(book);
  serveLunch(book);
}

// ---- Level index 5: buying a dog and the park ----

// 1. Get into the car.
void driveToPetShop(HandlerBook& book) {
  book.pressStep("CarIn", {5}, [](P& p) { boardCar(p, p.Level6TriggerPoint1, p.Level6FootSetp1); });
  book.handler("CarActive", {5}, [](P& p) { driveNewCar(p, "Go to the Pet Shop", p.Level6TriggerPoint2, 10); });
}

// 2. Park at the pet shop: the "ShopingDrop" volume starts the shop wait; after it the
// mother walks, and the car's kit controller is left enabled.
void petShopArrival(HandlerBook& book) {
  // Point 2 is given as the parking marker and point 3 as the door, where PetPurchase is pressed
  // next. Designated initializers must follow the order in which the struct declares its fields,
  // so do not reorder them.
  book.shopArrival({5}, [](P& p) {
    parkAndWalkIn(p, {.parking = p.Level6TriggerPoint2, .carToStop = nullptr, .guide = p.Level6FootSetp2,
                      .door = p.Level6TriggerPoint3, .position = Vec3(241.433f, 0.17f, 253.6528f), .yaw = -94.71101f});
    instruct("Hury,up Go Inside the market", "Hury,up Go Inside the PetShop");
    p.ad();
  });
}

// 3. Choose a dog: the talk button moves the conversation on one line per click.
void closePetShopTalk(P& p) {
  // Passed to converse() as the closing action of the talk. It marks the way to point 4, where
  // PetShopOut is pressed, and hides the talk button so that it cannot be clicked after the talk
  // is over.
  endTalk(p, "Oh So nice Hurry Up,Reach the Car");
  markNext(p.Level6FootSetp3, p.Level6TriggerPoint4);
  // From here on the dog in the hand and the PickDish pose go together: both on now, off for the
  // drive in PetShopOutWait, on again in ParkStayWait and off for the cut-scene. Changing one
  // without the other leaves an empty-handed carrying pose or a dog held without it.
  P::show(p.PetDogPlayerHand, true);
  p.anim("PickDish", true);
  P::show(p.TalkPetShopButton, false);
}

void buyDog(HandlerBook& book) {
  book.pressStep("PetPurchase", [](P& p) { arriveFadedStill(p, p.Level6TriggerPoint3, p.Level6FootSetp2); });
  // Sets up the talk and shows the mother's greeting through note(). The list in
  // DiscussWithPetShoper therefore starts with the answer: its 8 lines and this greeting make 9 in
  // all.
  book.handler("PetPurchaseWait", [](P& p) {
    p.fadeOff();
    p.release();
    talkView(p);
    p.openTalkOn(p.CameraViewPositionShop);
    P::PetPurchase = false;
    p.placeMother(Vec3(231.496f, 0.219f, 253.115f), -91.2f);
    P::show(p.TalkPetShopButton, true);
    p.note("Mom: Hello! How Are You");
  });
  book.handler("DiscussWithPetShoper", [](P& p) {
    // Static, so the list is built on the first click and reused by later ones.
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
    // The callback captures the PlayerHandler by reference, so that object must still exist when
    // the talk closes. The camera position is the one openTalkOn() received in PetPurchaseWait.
    p.converse(lines, p.CameraViewPositionShop, [&p] { closePetShopTalk(p); });
  });
}

// 4. Leave the pet shop.
void leavePetShop(HandlerBook& book) {
  book.pressStep("PetShopOut", [](P& p) { taskDone(p, "now go back to home after buy pet", p.Level6TriggerPoint4, p.Level6FootSetp3); });
  // Puts the player back in the car: the walking side is left first, then the drive view comes on.
  // The dog is put away and the car made non-kinematic so that it can move to point 5, the park.
  book.handler("PetShopOutWait", [](P& p) {
    leaveOnFoot(p);
    P::PetShopOut = false;
    driveView(p);
    p.note("Go to the Park Location");
    P::show(p.Level6TriggerPoint5, true);
    p.anim("PickDish", false);
    P::show(p.PetDogPlayerHand, false);
    p.setKinematic(p.PlayerNewCar, false);
    p.noteOffAfter(4);
  });
}

// 5. Park at the park: pressed from the car; the handler puts the mother on foot.
void parkAtPark(HandlerBook& book) {
  // The player is still driving here, so the car is held by making it kinematic, where the walking
  // step ParkCutScene calls freeze().
  book.pressStep("ParkStay", [](P& p) {
    p.fadeOn();
    P::show(p.Level6TriggerPoint5, false);
    p.setKinematic(p.PlayerNewCar, true);
  });
  // The reverse of PetShopOutWait: walking mode returns, the mother is set down at a fixed spot by
  // the park, and the dog and the carrying pose come back. Point 6 and foot marker 4 lead to the
  // cut-scene.
  book.handler("ParkStayWait", [](P& p) {
    P::ParkStay = false;
    p.fadeOff();
    p.walkingMode();
    P::show(p.Level6TriggerPoint6, true);
    stepOut(p, Vec3(-102.3411f, 0.1392295f, 130.7134f), 150);
    p.anim("PickDish", true);
    P::show(p.PetDogPlayerHand, true);
    P::show(p.Level6FootSetp4, true);
    p.note("Hurry Up Mom go and Surprize Your Child For Dog");
  });
}

// 6. Surprise the children: the cut-scene plays by itself once shown.
void surpriseChildren(HandlerBook& book) {
  book.pressStep("ParkCutScene", [](P& p) {
    p.fadeOn();
    P::show(p.Level6TriggerPoint6, false);
    p.freeze();
  });
  // The player's camera is turned off while timelinecutscene is shown, and this handler does not
  // turn it back on. The mother is released from the press step's freeze() before she is moved.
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
    // The delay of 16 is the time the cut-scene has before Complete runs; a longer timeline needs
    // a larger value here.
    p.invoke("Complete", 16);
  });
}

// These calls only register handlers. The order of play comes from the markers that each handler
// shows for the next one: PetShopOutWait, for example, shows point 5, where ParkStay is pressed.
void registerLevel5(HandlerBook& book) {
  driveToPetShop(book);
  petShopArrival(book);
  buyDog(book);
  leavePetShop(book);
  parkAtPark(book);
  surpriseChildren(book);
}

// ---- Level index 6: home from the park, homework and television ----

// 1. Back to the car.
void driveHomeFromPark(HandlerBook& book) {
  // BackHome is also used by level index 9 with its own markers, hence the list {6} on both
  // halves.
  book.pressStep("BackHome", {6}, [](P& p) {
    p.fadeOn();
    P::show(p.Level7TriggerPoint1, false);
    p.freeze();
  });
  book.handler("BackHomeWait", {6}, [](P& p) {
    p.fadeOff();
    P::BackHome = false;
    leaveOnFoot(p);
    driveView(p);
    p.note("Hurry Up mom Back To Home");
    steerNewCar(p);
    P::show(p.Level7TriggerPoint2, true);
    p.noteOffAfter(3);
  });
}

// 2. Arrive home: pressed from the car.
void reachHome(HandlerBook& book) {
  book.pressStep("ParkReachHome", [](P& p) {
    p.done("go inside the home and help children for home work");
    P::show(p.Level7TriggerPoint2, false);
    p.setKinematic(p.PlayerNewCar, true);
    p.ad();
  });
  // The press used done() and no fadeOn(), so no fadeOff() is needed here. The mother is shown
  // before she is released and placed at the door, and the children of the homework scene appear
  // for the next step.
  book.handler("ParkReachHomeWait", [](P& p) {
    P::ParkReachHome = false;
    P::show(p.Mother, true);
    p.release();
    p.walkingMode();
    markNext(p.Level7TriggerPoint3, p.Level7FootSetp1);
    p.placeMother(Vec3(-79.31947f, 0.15f, 252.412f), -103.271f);
    p.note("Go to the Kids and help them on Home Work");
    P::show(p.DummyKidsHomeWork, true);
  });
}

// 3. Homework: a cut-scene in place of the mother.
void homework(HandlerBook& book) {
  book.pressStep("HomeWork", [](P& p) { arriveFaded(p, p.Level7TriggerPoint3, p.Level7FootSetp1); });
  // The mother and the controls are hidden while the cut-scene stands in for her. They stay hidden
  // for the delay of 8, until WaitCutSceneHomeWork runs.
  book.handler("HomeWorkWait", [](P& p) {
    p.fadeOff();
    P::HomeWork = false;
    P::show(p.PlayerControl, false);
    P::show(p.Mother, false);
    P::show(p.CutSceneHomeWork, true);
    p.invoke("WaitCutSceneHomeWork", 8);
  });
  // Restores what HomeWorkWait hid, after closing the cut-scene. release() is called here and not
  // in HomeWorkWait, so it comes after the scene. Then the television markers are set.
  book.handler("WaitCutSceneHomeWork", [](P& p) {
    P::show(p.Fadedimagecompleted, true);
    P::show(p.CutSceneHomeWork, false);
    P::show(p.Mother, true);
    p.release();
    P::show(p.PlayerControl, true);
    markNext(p.Level7FootSetp2, p.Level7TriggerPoint4);
    P::show(p.KidsWatchTv, true);
    instruct("Go to the playWatch Area");
    p.ad();
  });
}

// 4. Television.
void television(HandlerBook& book) {
  book.pressStep("WatchTv", [](P& p) { arriveFaded(p, p.Level7TriggerPoint4, p.Level7FootSetp2); });
  // Like HomeWorkWait, but with no second handler to restore the mother and the controls: both
  // stay hidden until Complete runs after the delay of 13.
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

void registerLevel6(HandlerBook& book) {
  driveHomeFromPark(book);
  reachHome(book);
  homework(book);
  television(book);
}

// ---- The dinner chain (level index 7's object) ----

// 1. Cook dinner.
void cookDinner(HandlerBook& book) {
  book.pressStep("Dinnerbacking", [](P& p) { arriveFadedStill(p, p.footsteps1, p.leveltrigger1); });
  // Same course as LunchWait, with this chain's own objects: FirePt and KitchnCamera in place of
  // FirePot and KitchenLunchCamera. The spellings are close, so check which chain a field belongs
  // to before editing.
  book.handler("dinnerwait", [](P& p) {
    startCooking(p, P::Dinnerbacking);
    P::show(p.PlayerControl, false);
    P::show(p.KitchnCamera, true);
    cookAtStove(p, p.FirePt);
    p.invoke("dinnerbackingwait", 4);
  });
  book.handler("dinnerbackingwait", [](P& p) {
    foodCooked(p, "WellDone Now Tell the Children the dinner is ready");
    P::show(p.ChildDummy, true);
    P::show(p.FirePt, false);
    markNext(p.footsteps2, p.leveltrigger2);
    leaveStove(p, p.KitchnCamera);
  });
}

// 2. Call the children.
void callChildren(HandlerBook& book) {
  book.pressStep("comechild", [](P& p) { arriveFadedStill(p, p.footsteps2, p.leveltrigger2); });
  // This name differs from the press step comechild only in the case of its first letter. Keep
  // both spellings exactly.
  book.handler("Comechild", [](P& p) {
    p.fadeOff();
    p.release();
    P::comechild = false;
    p.note("Chidren come fast the dinner is ready I am going to serve");
    markNext(p.footsteps3, p.leveltrigger3);
    P::show(p.PlayerControl, true);
    P::show(p.PlayerCamera, true);
    p.ad();
  });
}

// 3. Pick up the food (no fade).
void pickUpDinner(HandlerBook& book) {
  book.pressStep("LunhPick", [](P& p) { arriveStill(p, p.footsteps3, p.leveltrigger3); });
  // LunhPick, without the c, is this chain's flag; LunchPick belongs to level index 4. Clearing
  // the wrong one would leave this step's flag set.
  book.handler("lunchpickwait", [](P& p) {
    pickUpFood(p, p.PlayerLunchTry, p.footsteps4, p.leveltrigger4);
    P::show(p.childtablee, true);
    P::LunhPick = false;
    p.ad();
  });
}

// 4. Serve dinner.
void serveDinner(HandlerBook& book) {
  book.pressStep("LunhServe", [](P& p) { arriveFadedStill(p, p.footsteps4, p.leveltrigger4); });
  book.handler("lunchservewait", [](P& p) {
    p.fadeOff();
    p.release();
    serveFood(p, "Child Take Lunch ");
    putDown(p.PlayerLunchTry, p.DropLTeray);
    P::LunhServe = false;
    p.invoke("Complete", 4);
  });
}

// These steps carry no level list, unlike CarIn or BackHome, because none of their names is
// registered a second time here.
void registerDinner(HandlerBook& book) {
  cookDinner(book);
  callChildren(book);
  pickUpDinner(book);
  serveDinner(book);
}

}  // namespace

void registerLevels4to7(HandlerBook& book) {
  using R = Levels4to7Refs;
  // Pairs each scene name with the member of the same spelling. PlayerHandler inherits these
  // members, which is why the steps can write p.FirePot. A new reference needs both a member in
  // Levels4to7Refs and a row here; without a row it keeps its nullptr default unless something
  // else sets it.
  book.fields<R>({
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
