// PlayerHandler: level index 0, the morning routine — brush teeth, wake the children, make
// and serve breakfast.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"

using hd::Vec3;

// 1. Brush teeth.
void PlayerHandler::pressWashRoom() { fadeOn(); }

// The delayed half of the step: the press only starts the fade, and this runs three seconds later,
// the delay in the WashRoomCheck row. It swaps the player's camera and controls for the bathroom
// view and brings up the brush button.
void PlayerHandler::WashRoom() {
  // A press runs the step of every raised flag, so this one must come down here or the next press
  // would start the washing again.
  WashRoomCheck = false;
  show(TriggerPoint1, false);
  fadeOff();
  show(PlayerCamera, false);
  show(PlayerControl, false);
  show(WashRoomCamera, true);
  placeMother(Vec3(-102.297f, 6.202013f, 250.932f), 90);
  note("Long Press The Bursh Button and Wash Your Teeth");
  show(BurshButton, true);
}

// 2. Wake the children.
void PlayerHandler::pressKids() {
  // This step has no fade: the view changes on the press itself, and ChildWake follows two seconds
  // later.
  show(TriggerPoint2, false);
  show(Level1FootSetp2, false);
  show(ChildRoomCamera, true);
  show(PlayerControl, false);
  show(PlayerCamera, false);
  freeze();
  note("WakeUp Child You are late for School");
  anim("WakeUpInstruction", true);
}

void PlayerHandler::ChildWake() {
  Kids = false;
  // A child that is unset or has no animator is passed over, and the other still gets up.
  for (hd::GameObject* kid : {Child, Girl})
    if (kid)
      if (auto* animator = kid->getComponent<hd::Animator>()) animator->play("Getting Up");
  show(ChildrenGetUp, true);
  startRoutine(Wait());
}

hd::Routine PlayerHandler::Wait() {
  // Holds the child room view for five seconds while the children get up; the game runs on
  // meanwhile. The lines below then undo what pressKids set up: camera, controls, freeze and
  // instruction animation.
  co_await hd::WaitForSeconds(5);
  show(Fadedimagecompleted, true);
  showInstructionPanel();
  show(ChildRoomCamera, false);
  show(PlayerControl, true);
  show(PlayerCamera, true);
  setDoneNote("Hurry up , go to the kitchen and make breakfast");
  setTextNote("Hurry Up,Now Go to the Kitchen and Make Yami BreakFast");
  release();
  show(Level1FootSetp3, true);
  show(TriggerPoint3, true);
  anim("WakeUpInstruction", false);
  ad();
}

// 3. Make breakfast.
void PlayerHandler::pressKitchen() {
  fadeOn();
  show(TriggerPoint3, false);
  show(Level1FootSetp3, false);
  freeze();
  note("Now Make Some Breakfast for your Child");
  show(Child, false);
  show(Girl, false);
  noteOffAfter(5);
}

void PlayerHandler::BakingFood() {
  Kitchen = false;
  fadeOff();
  show(PlayerCamera, false);
  show(PlayerControl, false);
  show(KitchenCamera, true);
  show(BakingButton, true);
  placeMother(Vec3(-105.333f, 1.25f, 258.753f), -90);
}

void PlayerHandler::Backing() {
  show(BackingAssest, true);
  anim("WashDish", true);
  show(BakingButton, false);
}

// Ends the baking by reversing BakingFood and Backing, and gives back the control that
// pressKitchen froze. The tray and the PickDish animation stay on until the breakfast is served.
void PlayerHandler::BackingCompleteEvent() {
  show(Fadedimagecompleted, true);
  show(PlayerControl, true);
  show(PlayerCamera, true);
  show(KitchenCamera, false);
  show(Level1FootSetp4, true);
  show(TriggerPoint4, true);
  show(PlayerHandTray, true);
  anim("WashDish", false);
  anim("PickDish", true);
  showInstructionPanel();
  setDoneNote("Well Done, Now Serve the Breakfast from his Child");
  setTextNote("Well Done, Now Serve the Breakfast from his Child");
  placeMother(Vec3(-105.1613f, 1.036479f, 258.3605f), -185.48f);
  release();
  show(BackingAssest, false);
  ad();
}

// 4. Serve breakfast.
void PlayerHandler::pressFoodServe() {
  fadeOn();
  show(TriggerPoint4, false);
  freeze();
  note("Child Good Now BreakFast Ready Hurry Up Take Breakfast");
  anim("PickDish", false);
  anim("PlaceFoodServe", true);
}

void PlayerHandler::FoodServeTable() {
  fadeOff();
  FoodServe = false;
  show(DummyTableTray, true);
  show(PlayerHandTray, false);
  // The handler is named by a string, which has to match the name registered in reflect(); the
  // compiler cannot check it.
  invoke("Complete", 3);
}
