// The task steps of level indices 1 to 3: the school run and the grocery store, the house
// chores with the vacuum mini-game, and buying the new car at the dealer.
#include "gameplay/levels/Levels1to3.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/levels/StepVerbs.hpp"
#include "world/ArrowController.hpp"

using hd::Vec3;
using P = PlayerHandler;
using namespace StepVerbs;

namespace {

// The navigation arrow points at its fixed target (on) or at the active destination (off).
void arrowFixed(bool on) {
  if (ArrowController::instance) ArrowController::instance->isTransform = on;
}

// ---- Level index 1: the school run and grocery shopping ----

// 1. Back to the kitchen; from here the player walks as the boy.
void kitchenBack(HandlerBook& book) {
  // The Level2 fields belong to level index 1: the field names count levels from one, the index
  // from zero.
  book.pressStep("KitchenBack", [](P& p) { arriveFaded(p, p.Level2TriggerPoint1, p.Level2FootSetp1); });
  // KitchenFirst is the handler named in the KitchenBack row, so it runs two seconds after the
  // press step. The pairs below are split the same way, into a press and a delayed handler.
  book.handler("KitchenFirst", [](P& p) {
    resume(p, P::KitchenBack);
    // A step opens the next one by showing its trigger point and trail. Level2TriggerPoint2, shown
    // here, is the one the BoyCloth press takes; without this line the player would have nothing
    // to lead on to it.
    markNext(p.Level2TriggerPoint2, p.Level2FootSetp2);
    P::show(p.ChildSetting, false);
    // One body is shown at a time. This step changes the mother for the boy, boyCar the boy for
    // the girl, and girlCar the girl for the mother; each also gives setAvatar the matching player
    // object. The position is set through placeMother whichever body is shown.
    P::show(p.BoyBodyTransform, true);
    P::show(p.MotherBodyTransform, false);
    p.setAvatar(p.PlayerBoy);
    p.placeMother(Vec3(-102.65f, 1.012f, 250.89f), 49.91f);
    p.note("Hurry,Up Child Go to the WashRoom Change The Cloth You are Late For School");
  });
}

// 2. The boy changes clothes.
void boyCloth(HandlerBook& book) {
  book.pressStep("BoyCloth", {1}, [](P& p) { arriveFaded(p, p.Level2TriggerPoint2, p.Level2FootSetp2); });
  book.handler("BoyClothChange", {1}, [](P& p) {
    p.fadeOff();
    P::BoyCloth = false;
    P::show(p.Fadedimagecompleted, true);
    p.release();
    changeClothes(p.BoyBodyTransform, 3, 4);
    markNext(p.Level2TriggerPoint3, p.Level2FootSetp3);
    P::showInstructionPanel();
    P::setDoneNote("Now Go to the Car and Wait For Mom Coming");
    P::setTextNote("Now Go to the Car and Wait For Mom Coming");
    p.ad();
  });
}

// 3. The boy goes to the car; the player walks as the girl.
void boyCar(HandlerBook& book) {
  book.pressStep("BoyCar", [](P& p) {
    taskDoneThenStop(p, "Great job", p.Level2TriggerPoint3, p.Level2FootSetp3);
    p.ad();
  });
  book.handler("BoyCarDrop", [](P& p) {
    P::BoyCar = false;
    p.release();
    P::show(p.GirlBodyTransform, true);
    p.setAvatar(p.PlayerGirl);
    p.placeMother(Vec3(-102.181f, 1.006f, 251.51f), -321.093f);
    P::show(p.BoyBodyTransform, false);
    // The girl's clothes step has a trigger point of its own but uses the boy's trail,
    // Level2FootSetp2, a second time; the step after it does the same with Level2FootSetp3.
    markNext(p.Level2TriggerPoint4, p.Level2FootSetp2);
  });
}

// 4. The girl changes clothes (no fade, unlike the boy).
void girlCloth(HandlerBook& book) {
  book.pressStep("GirlCloth", {1}, [](P& p) { arrive(p, p.Level2TriggerPoint4, p.Level2FootSetp2); });
  // With no fade started by the press, there is no fadeOff here, where BoyClothChange has one.
  book.handler("GirlClothChange", {1}, [](P& p) {
    P::GirlCloth = false;
    P::show(p.Fadedimagecompleted, true);
    p.release();
    changeClothes(p.GirlBodyTransform, 3, 4);
    markNext(p.Level2TriggerPoint5, p.Level2FootSetp3);
    instruct("Now Go to Tv Lounch Hall and Wait For Mom Coming");
    p.ad();
  });
}

// 5. The girl waits in the lounge; the player walks as the mother again.
void girlCar(HandlerBook& book) {
  book.pressStep("GirlCar", [](P& p) { taskDoneThenStop(p, "great job", p.Level2TriggerPoint5, p.Level2FootSetp3); });
  book.handler("GirlCarDrop", [](P& p) {
    P::GirlCar = false;
    p.release();
    P::show(p.GirlBodyTransform, false);
    P::show(p.MotherBodyTransform, true);
    p.setAvatar(p.PlayerMother);
    p.setOutfit(p.MotherBodyTransform, 0, 3);
    p.placeMother(Vec3(-106.711f, 6.53049f, 251.3872f), 50);
    markNext(p.Level2TriggerPoint6, p.Level2FootSetp5);
  });
}

// 6. Get into the car and drive to the school.
void driveToSchool(HandlerBook& book) {
  book.pressStep("CarIn", {1}, [](P& p) { boardCar(p, p.Level2TriggerPoint6, p.Level2FootSetp5); });
  // CarActive is also registered for level index 3; the list {1} ties this version to the school
  // run.
  book.handler("CarActive", {1}, [](P& p) {
    // The arrow stays on its fixed target for the drive to school, until ChildDropPoint sets it
    // back to the active destination.
    arrowFixed(true);
    driveFirstCar(p, "Hurry Up Mom Drop her Child From School", p.Level2TriggerChildDrop);
    p.noteOffAfter(7);
  });
}

// 7. Drop the children at school (acts at once on arrival); the drive goes on after a wait.
hd::Routine WaitDropChild(P& p) {
  // The routine keeps p by reference across the ten seconds, so the handler must still exist when
  // it resumes.
  co_await hd::WaitForSeconds(10);
  P::show(p.DriveCanvas, true);
  P::show(p.Fadedimagecompleted, true);
  P::show(p.SchoolDummyChild, false);
  // Turns the car back over to physics for the drive to the store.
  p.setKinematic(p.PlayerCar, false);
  P::show(p.ShopingMallTrigger, true);
  // Lowered by the routine and not by the handler that starts it, so the flag stays raised until
  // the wait is over.
  P::SchoolDrop = false;
  instruct("Now Reach The Shoping Groucery Store and Purchase Some Food & House Item");
  p.ad();
  p.noteOffAfter(5);
}

void dropAtSchool(HandlerBook& book) {
  // Just the delayed half is registered here. The press half is pressSchoolDrop, which
  // PlayerHandler::reflect ties to the SchoolDrop flag.
  book.handler("ChildDropPoint", [](P& p) {
    P::show(p.SchoolDummyChild, true);
    // Hidden for the ten-second stop and shown again by WaitDropChild, which also hides
    // SchoolDummyChild.
    P::show(p.DriveCanvas, false);
    arrowFixed(false);
    P::show(p.Level2TriggerChildDrop, false);
    p.startRoutine(WaitDropChild(p));
  });
}

// 8. Park at the grocery store and walk in.
void groceryArrival(HandlerBook& book) {
  // Registered by level list alone, without a flag name; the dealer at level index 3 registers its
  // own arrival the same way.
  book.shopArrival({1}, [](P& p) {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry cannot go just anywhere. The door is the trigger point of the next step, here the
    // trolley's.
    parkAndWalkIn(p, {.parking = p.ShopingMallTrigger, .carToStop = p.PlayerCar, .guide = p.Level2FootSetp6,
                      .door = p.TrollerTrigger, .position = Vec3(-198.3529f, 0.1545561f, 390.9994f), .yaw = 170.229f});
    instruct("Hury,up Go Inside the market");
    p.ad();
  });
}

// 9. Take a trolley.
void trolley(HandlerBook& book) {
  book.pressStep("TrollyActive", [](P& p) { pickUp(p, p.TrollerTrigger, "now buy some thing for home", p.Level2FootSetp6); });
  book.handler("TrollyPick", [](P& p) {
    p.release();
    P::TrollyActive = false;
    markNext(p.Level2FootSetp7, p.PurchaseItemTrigger);
    // The trolley exists twice, once in the scene and once in the player's hand, and the handler
    // swaps which is shown. The vacuum and the trash bag work the same way.
    P::show(p.PlayerHandTrolly, true);
    P::show(p.DummyTrolly, false);
    p.anim("ShopingCart", true);
    p.note("Now Collect the Item You Want to Purchase in Groucery Store");
  });
}

// 10. Pick the goods.
void groceries(HandlerBook& book) {
  book.pressStep("ItemActive", [](P& p) { pickUp(p, p.PurchaseItemTrigger, "Pick the items", p.Level2FootSetp7); });
  book.handler("ItemPick", [](P& p) {
    p.release();
    P::ItemActive = false;
    markNext(p.Level2FootSetp8, p.ShopingOutTrigger);
    // The goods appear in the trolley all at once; the player does not gather them one by one.
    P::show(p.TrollyItem, true);
    p.note("Now Check out the Groucery Store");
  });
}

// 11. Check out and drive home; the drive ends at the "Home" volume (the dispatcher's own row).
void groceryCheckOut(HandlerBook& book) {
  book.pressStep("ShopingOut", [](P& p) { checkOut(p, p.ShopingOutTrigger, "shopping is complete now go back to home"); });
  book.handler("ShopingOutWait", [](P& p) {
    // The child is found by its place under Mother, so reordering Mother's children in the scene
    // would hide a different object.
    if (p.Mother) P::show(p.Mother->child(2), false);
    p.release();
    P::show(p.PlayerHandTrolly, false);
    P::ShopingOut = false;
    driveHome(p, p.PlayerCar, p.HomeTrigger, "Hurry Up Reach the Home");
  });
}

// These calls only register steps. The order of play comes from the trigger points that the steps
// show one after another, so moving a call here does not move its step in the level.
void registerLevel1(HandlerBook& book) {
  kitchenBack(book);
  boyCloth(book);
  boyCar(book);
  girlCloth(book);
  girlCar(book);
  driveToSchool(book);
  dropAtSchool(book);
  groceryArrival(book);
  trolley(book);
  groceries(book);
  groceryCheckOut(book);
}

// ---- Level index 2: the house chores ----

// 1. Change clothes.
void motherCloth(HandlerBook& book) {
  book.pressStep("MotherCloth", [](P& p) { taskDone(p, "change the clothes", p.Level3TriggerPoint1, p.Level3FootSetp1); });
  book.handler("MotherClothWait", [](P& p) {
    changeClothes(p.MotherBodyTransform, 0, 3);
    markNext(p.Level3TriggerPoint2, p.Level3FootSetp2);
    P::MotherCloth = false;
    p.release();
    p.note("Now Go to the Kitchen and wash Some Dishis");
  });
}

// 2. Wash the dishes.
void washDishes(HandlerBook& book) {
  book.pressStep("WashDish", [](P& p) { arriveFadedStill(p, p.Level3TriggerPoint2, p.Level3FootSetp2); });
  // The step runs in three parts: the press, this handler two seconds later, and DishObjectOn
  // twelve seconds after that, so the player has the controls back fourteen seconds after
  // pressing.
  book.handler("WashDishWait", [](P& p) {
    p.fadeOff();
    p.placeMother(Vec3(-107.536f, 1.446f, 259.604f), -87.856f);
    P::WashDish = false;
    P::show(p.PlayerHandDish, true);
    P::show(p.plateObject, true);
    P::show(p.KitchenCameraFocus, true);
    P::show(p.PlayerCamera, false);
    p.anim("WashDish", true);
    P::show(p.PlayerControl, false);
    // DishObjectOn has no row in the task flags, so its delay is set here and the string must
    // match the name registered below.
    p.invoke("DishObjectOn", 12);
  });
  // Reverses what WashDishWait switched: hand dish, plate, cameras, controls and animation. It
  // also swaps SinkWashDish for DummyWashDish, and that change stays.
  book.handler("DishObjectOn", [](P& p) {
    P::show(p.DummyWashDish, true);
    P::show(p.SinkWashDish, false);
    p.release();
    P::show(p.PlayerCamera, true);
    P::show(p.plateObject, false);
    P::show(p.KitchenCameraFocus, false);
    P::show(p.PlayerControl, true);
    markNext(p.Level3FootSetp3, p.Level3TriggerPoint3);
    p.anim("WashDish", false);
    P::show(p.PlayerHandDish, false);
    instruct("pick up the vaccum");
    P::show(p.Fadedimagecompleted, true);
    p.ad();
  });
}

// 3. Vacuum the room; the mini-game calls GarbageCollect when the room is clean.
void vacuum(HandlerBook& book) {
  // This press also shows the garbage, so it lies in the room two seconds before the vacuum is in
  // the player's hand.
  book.pressStep("VacumePick", [](P& p) {
    p.fadeOn();
    p.freeze();
    P::show(p.Level3TriggerPoint3, false);
    P::show(p.garbageObjects, true);
    P::show(p.Level3FootSetp3, false);
  });
  book.handler("VacumePickWait", [](P& p) {
    p.fadeOff();
    p.release();
    P::VacumePick = false;
    p.note("Now,Hurry Up Clean the Room");
    p.anim("Vacume", true);
    P::show(p.DummyVacumeclener, false);
    P::show(p.PlayerHandVacume, true);
  });
  // Neither lowers VacumePick nor calls release, since VacumePickWait did both before the cleaning
  // began.
  book.handler("GarbageCollect", [](P& p) {
    p.anim("Vacume", false);
    P::show(p.DummyVacumeclener, true);
    P::show(p.PlayerHandVacume, false);
    instruct("Pick up the trash");
    markNext(p.Level3TriggerPoint4, p.Level3FootSetp4);
  });
}

// 4. Pick up the trash bag.
void trashPick(HandlerBook& book) {
  book.pressStep("TrashPick", [](P& p) { taskDone(p, "Pick the trash", p.Level3TriggerPoint4, p.Level3FootSetp4); });
  book.handler("TrashPickWait", [](P& p) {
    p.release();
    // The same animation that carries the breakfast tray at level index 0.
    p.anim("PickDish", true);
    P::show(p.PickDummyTrash, false);
    P::show(p.PlayerHandTrash, true);
    P::TrashPick = false;
    markNext(p.Level3TriggerPoint5, p.Level3FootSetp5);
    p.note("Now Drop The Trash Out Of the House");
  });
}

// 5. Take the trash out; the level completes six seconds later.
void trashDrop(HandlerBook& book) {
  book.pressStep("TrashDrop", [](P& p) { arriveFadedStill(p, p.Level3TriggerPoint5, p.Level3FootSetp5); });
  book.handler("TrashDropWait", [](P& p) {
    p.fadeOff();
    putDown(p.PlayerHandTrash, p.DropDummyTrash);
    P::TrashDrop = false;
    finishCarrying(p, "Well done");
    // With the two seconds from press to handler, the level completes eight seconds after the
    // press.
    p.invoke("Complete", 6);
  });
}

void registerLevel2(HandlerBook& book) {
  motherCloth(book);
  washDishes(book);
  vacuum(book);
  trashPick(book);
  trashDrop(book);
}

// ---- Level index 3: buying the new car ----

// 1. Get into the car and drive to the dealer; the note stays until the arrival replaces it.
void driveToDealer(HandlerBook& book) {
  // The same flag as the school run, with a trigger point and trail of its own; the list {3} keeps
  // the two apart.
  book.pressStep("CarIn", {3}, [](P& p) { boardCar(p, p.Level4TriggerPoint1, p.Level4FootSetp1); });
  book.handler("CarActive", {3}, [](P& p) {
    driveFirstCar(p, "You are Rich Mom Go to the Market Car Garage and Purchase new Car", p.Level4TriggerPoint2);
  });
}

// 2. Park at the car dealer and walk in.
void dealerArrival(HandlerBook& book) {
  book.shopArrival({3}, [](P& p) {
    // The door given here, Level4TriggerPoint3, is the trigger point that the ManagerTalk press
    // takes next.
    parkAndWalkIn(p, {.parking = p.Level4TriggerPoint2, .carToStop = p.PlayerCar, .guide = p.Level4FootSetp2,
                      .door = p.Level4TriggerPoint3, .position = Vec3(-164.82f, 0.13f, 41.83459f), .yaw = 243.2f});
    instruct("Hury,up Go Inside the garage", "Hury,up Go Inside the Garage");
    p.ad();
  });
}

// 3. Talk to the manager: each click on the talk button moves the conversation on.
void managerTalk(HandlerBook& book) {
  book.pressStep("ManagerTalk", [](P& p) { arriveFadedStill(p, p.Level4TriggerPoint3, p.Level4FootSetp2); });
  // Sets the conversation up and stops there; the clicks go to DiscussWithManager. No next trigger
  // point is shown and release is not called here, because closeManagerTalk does both after the
  // last line.
  book.handler("ManagerTalkWait", [](P& p) {
    p.fadeOff();
    talkView(p);
    // The camera starts on the mother because the note below is her line; the first click then
    // turns it to the manager.
    p.openTalkOn(p.CameraViewPosition);
    P::ManagerTalk = false;
    P::show(p.TalkButton, true);
    p.note("Mom: Hello! Manager How Are You");
  });
}

// 4. Withdraw cash.
void atmCash(HandlerBook& book) {
  // This trigger point and trail are shown by closeManagerTalk, not by the handler of the step
  // before.
  book.pressStep("AtmCash", [](P& p) { taskDone(p, "job done", p.Level4TriggerPoint4, p.Level4FootSetp3); });
  book.handler("AtmCashWait", [](P& p) {
    p.release();
    markNext(p.Level4FootSetp4, p.Level4TriggerPoint5);
    // The cash stays in hand until CarBuyWait hides it.
    P::show(p.CashHand, true);
    P::AtmCash = false;
    p.note("Now,Go back to the Garage and Purchased fararri");
    p.ad();
  });
}

// 5. Buy the car and drive it home; the drive ends at the "Home" volume (the dispatcher's own row).
void buyCar(HandlerBook& book) {
  book.pressStep("CarBuy", [](P& p) { taskDone(p, "buy the new car congratulations", p.Level4TriggerPoint5, p.Level4FootSetp4); });
  book.handler("CarBuyWait", [](P& p) {
    // From here the player drives instead of walking, so the mother, the player camera and the
    // walking controls go before the driving view comes up.
    P::show(p.Mother, false);
    P::show(p.PlayerCamera, false);
    P::show(p.PlayerControl, false);
    driveView(p);
    // The cars change over: PlayerNewCar appears, while DummyOffCar and the old PlayerCar go,
    // which leaves the new one to drive home.
    P::show(p.PlayerNewCar, true);
    P::show(p.DummyOffCar, false);
    P::show(p.CashHand, false);
    P::CarBuy = false;
    P::show(p.PlayerCar, false);
    // Both objects must be set; otherwise the new car keeps the place it already has.
    if (p.PlayerNewCar && p.NewCarStartPosition) {
      p.PlayerNewCar->transform().setPosition(p.NewCarStartPosition->transform().position());
      p.PlayerNewCar->transform().setRotation(p.NewCarStartPosition->transform().rotation());
    }
    // Done after the move, so physics takes the car over at its start place and not where it stood
    // before.
    p.setKinematic(p.PlayerNewCar, false);
    steerNewCar(p);
    P::show(p.Level4TriggerPoint6, true);
    p.note("Well Done Mom ,Back to the Home");
    p.noteOffAfter(5);
  });
}

void registerLevel3(HandlerBook& book) {
  driveToDealer(book);
  dealerArrival(book);
  managerTalk(book);
  atmCash(book);
  buyCar(book);
}

}  // namespace

// Called from PlayerHandler::reflect once the handler's own members are in the table. The fields
// are declared in Levels1to3Refs, yet the steps reach them through the handler itself, as in
// p.Level2TriggerPoint1.
void registerLevels1to3(HandlerBook& book) {
  using R = Levels1to3Refs;
  // Each row pairs a name with a member pointer. The compiler checks the member but not the
  // string, so a new field needs a row here with the same spelling.
  book.fields<R>({
      {"Level2TriggerPoint1", &R::Level2TriggerPoint1}, {"Level2TriggerPoint2", &R::Level2TriggerPoint2},
      {"Level2TriggerPoint3", &R::Level2TriggerPoint3}, {"Level2TriggerPoint4", &R::Level2TriggerPoint4},
      {"Level2TriggerPoint5", &R::Level2TriggerPoint5}, {"Level2TriggerPoint6", &R::Level2TriggerPoint6},
      {"Level2TriggerChildDrop", &R::Level2TriggerChildDrop}, {"ShopingMallTrigger", &R::ShopingMallTrigger},
      {"TrollerTrigger", &R::TrollerTrigger}, {"PurchaseItemTrigger", &R::PurchaseItemTrigger},
      {"ShopingOutTrigger", &R::ShopingOutTrigger}, {"HomeTrigger", &R::HomeTrigger},
      {"Level2FootSetp1", &R::Level2FootSetp1}, {"Level2FootSetp2", &R::Level2FootSetp2},
      {"Level2FootSetp3", &R::Level2FootSetp3}, {"Level2FootSetp5", &R::Level2FootSetp5},
      {"Level2FootSetp6", &R::Level2FootSetp6}, {"Level2FootSetp7", &R::Level2FootSetp7},
      {"Level2FootSetp8", &R::Level2FootSetp8}, {"ChildSetting", &R::ChildSetting},
      {"SchoolDummyChild", &R::SchoolDummyChild}, {"DummyTrolly", &R::DummyTrolly},
      {"PlayerHandTrolly", &R::PlayerHandTrolly}, {"TrollyItem", &R::TrollyItem},
      {"Level3TriggerPoint1", &R::Level3TriggerPoint1}, {"Level3TriggerPoint2", &R::Level3TriggerPoint2},
      {"Level3TriggerPoint3", &R::Level3TriggerPoint3}, {"Level3TriggerPoint4", &R::Level3TriggerPoint4},
      {"Level3TriggerPoint5", &R::Level3TriggerPoint5}, {"Level3FootSetp1", &R::Level3FootSetp1},
      {"Level3FootSetp2", &R::Level3FootSetp2}, {"Level3FootSetp3", &R::Level3FootSetp3},
      {"Level3FootSetp4", &R::Level3FootSetp4}, {"Level3FootSetp5", &R::Level3FootSetp5},
      {"DummyWashDish", &R::DummyWashDish}, {"SinkWashDish", &R::SinkWashDish}, {"PlayerHandDish", &R::PlayerHandDish},
      {"plateObject", &R::plateObject}, {"DummyVacumeclener", &R::DummyVacumeclener},
      {"PlayerHandVacume", &R::PlayerHandVacume}, {"garbageObjects", &R::garbageObjects},
      {"PickDummyTrash", &R::PickDummyTrash}, {"PlayerHandTrash", &R::PlayerHandTrash},
      {"DropDummyTrash", &R::DropDummyTrash}, {"Level4TriggerPoint1", &R::Level4TriggerPoint1},
      {"Level4TriggerPoint2", &R::Level4TriggerPoint2}, {"Level4TriggerPoint3", &R::Level4TriggerPoint3},
      {"Level4TriggerPoint4", &R::Level4TriggerPoint4}, {"Level4TriggerPoint5", &R::Level4TriggerPoint5},
      {"Level4TriggerPoint6", &R::Level4TriggerPoint6}, {"Level4FootSetp1", &R::Level4FootSetp1},
      {"Level4FootSetp2", &R::Level4FootSetp2}, {"Level4FootSetp3", &R::Level4FootSetp3},
      {"Level4FootSetp4", &R::Level4FootSetp4}, {"CashHand", &R::CashHand}, {"DummyOffCar", &R::DummyOffCar},
      {"NewCarStartPosition", &R::NewCarStartPosition},
  });
  // All three fill one book, so a flag or handler name used at two levels, like CarIn and
  // CarActive, needs its level list at each registration.
  registerLevel1(book);
  registerLevel2(book);
  registerLevel3(book);
}
