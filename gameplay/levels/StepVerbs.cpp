/*
 * Runs the shared steps of the level tasks as short fixed sequences on the player handler: showing
 * and hiding scene objects, setting notes and animations, and stopping or releasing the mother.
 * The arrival verbs mostly end a walk by freezing her; a later verb such as stepOut, endTalk,
 * startCooking or resume releases her again. The driving verbs swap the walking controls and
 * camera for the driving ones, and walkFromCar swaps them back. Nothing is kept here between
 * calls: progress lives in the handler, its static flags and the flag a caller passes by
 * reference.
 */
#include "gameplay/levels/StepVerbs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "gameplay/PlayerHandler.hpp"

namespace StepVerbs {

namespace {
// Where the mother, the girl and the boy come out of the bathroom at bedtime.
const hd::Vec3 kBathroomDoor(-91.647f, 1.04f, 251.663f);
constexpr float kBathroomDoorYaw = -150;
// The mother at the kitchen's cooker, for lunch and for dinner.
const hd::Vec3 kStove(-104.87f, 1.011f, 257.872f);
constexpr float kStoveYaw = 150.2f;
}  // namespace

void markNext(Obj first, Obj second) {
  P::show(first, true);
  P::show(second, true);
}

void clearMarks(Obj first, Obj second) {
  P::show(first, false);
  P::show(second, false);
}

void arriveFaded(P& p, Obj first, Obj second) {
  p.fadeOn();
  clearMarks(first, second);
  p.freeze();
}

void arriveFadedStill(P& p, Obj first, Obj second) {
  p.fadeOn();
  p.freeze();
  clearMarks(first, second);
}

void arriveFadedWalking(P& p, Obj first, Obj second) {
  p.fadeOn();
  clearMarks(first, second);
}

void arrive(P& p, Obj first, Obj second) {
  clearMarks(first, second);
  p.freeze();
}

void arriveStill(P& p, Obj first, Obj second) {
  p.freeze();
  clearMarks(first, second);
}

void taskDone(P& p, const std::string& text, Obj first, Obj second) {
  p.done(text);
  p.freeze();
  clearMarks(first, second);
  p.ad();
}

void taskDoneThenStop(P& p, const std::string& text, Obj first, Obj second) {
  p.done(text);
  clearMarks(first, second);
  p.freeze();
}

void boardCar(P& p, Obj marker, Obj guide) {
  p.done("Drive the car safely");
  p.ad();
  clearMarks(marker, guide);
  p.freeze();
}

void pickUp(P& p, Obj marker, const std::string& text, Obj guide) {
  P::show(marker, false);
  p.freeze();
  p.done(text);
  P::show(guide, false);
  p.ad();
}

void checkOut(P& p, Obj marker, const std::string& text) {
  P::show(marker, false);
  p.done(text);
  p.freeze();
  p.ad();
}

void instruct(const std::string& doneText, const std::string& text) {
  P::setDoneNote(doneText);
  P::showInstructionPanel();
  P::setTextNote(text);
}

void instruct(const std::string& text) { instruct(text, text); }

void leaveOnFoot(P& p) {
  P::show(p.Mother, false);
  P::show(p.PlayerControl, false);
  P::show(p.PlayerCamera, false);
}

void driveView(P& p) {
  P::show(p.DriveCanvas, true);
  P::show(p.DriveCamera, true);
}

// Without a driving camera, or without a follow component on it, the camera's target is left as it
// was.
void followNewCar(P& p) {
  if (!p.DriveCamera) return;
  if (auto* follow = p.DriveCamera->getComponent<hd::FollowCamera>()) follow->target = p.PlayerNewCar;
}

void steerNewCar(P& p) {
  p.setKitController(p.PlayerNewCar, true);
  followNewCar(p);
}

// Unlike driveNewCar, this leaves the follow camera's target alone and starts no timer for the
// note.
void driveFirstCar(P& p, const std::string& text, Obj marker) {
  leaveOnFoot(p);
  P::CarIn = false;
  p.setKitController(p.PlayerCar, true);
  driveView(p);
  p.note(text);
  P::show(marker, true);
}

// steerNewCar also retargets the camera, which would otherwise go on following whatever it
// followed before.
void driveNewCar(P& p, const std::string& text, Obj marker, double noteSeconds) {
  leaveOnFoot(p);
  P::CarIn = false;
  driveView(p);
  p.note(text);
  P::show(marker, true);
  steerNewCar(p);
  p.noteOffAfter(noteSeconds);
}

// The car also has to stop being kinematic here, because physics forces do not move a kinematic
// body.
void driveHome(P& p, Obj car, Obj home, const std::string& text) {
  P::show(p.PlayerControl, false);
  P::show(p.PlayerCamera, false);
  p.setKitController(car, true);
  p.setKinematic(car, false);
  driveView(p);
  P::show(home, true);
  P::show(p.Mother, false);
  p.note(text);
  p.noteOffAfter(5);
}

void walkFromCar(P& p, Obj carToStop) {
  P::show(p.PlayerControl, true);
  P::show(p.PlayerCamera, true);
  if (carToStop) p.setKitController(carToStop, false);
  P::show(p.DriveCanvas, false);
  P::show(p.DriveCamera, false);
}

// The release comes last, so she is already at the new position when she can move again.
void stepOut(P& p, hd::Vec3 position, float yaw) {
  P::show(p.Mother, true);
  p.placeMother(position, yaw);
  p.release();
}

// walkFromCar brings back only the controls and the camera; the mother herself reappears in
// stepOut, after the guide and the door marker are showing.
void parkAndWalkIn(P& p, const ShopDoor& shop) {
  P::show(shop.parking, false);
  P::ShopingDrop = false;
  walkFromCar(p, shop.carToStop);
  markNext(shop.guide, shop.door);
  stepOut(p, shop.position, shop.yaw);
}

// The walking camera stays on beside the conversation camera; only the walking controls go.
void talkView(P& p) {
  P::show(p.PlayerControl, false);
  P::show(p.PlayerCamera, true);
  P::show(p.MotherCameraView, true);
}

void endTalk(P& p, const std::string& text) {
  P::setTextNote(text);
  P::show(p.MotherCameraView, false);
  P::show(p.PlayerCamera, true);
  P::show(p.PlayerControl, true);
  p.release();
}

// The "WashDish" animation switched on here runs until foodCooked switches it off, so the two
// belong together.
void startCooking(P& p, bool& flag) {
  p.fadeOff();
  p.release();
  p.anim("WashDish", true);
  flag = false;
}

void cookAtStove(P& p, Obj pot) {
  p.placeMother(kStove, kStoveYaw);
  P::show(pot, true);
}

void foodCooked(P& p, const std::string& text) {
  P::show(p.Fadedimagecompleted, true);
  instruct(text);
  p.anim("WashDish", false);
}

void leaveStove(P& p, Obj camera) {
  P::show(p.PlayerControl, true);
  P::show(p.PlayerCamera, true);
  P::show(camera, false);
  p.ad();
}

// "PickDish" keeps her arms in the carrying pose until serveFood or finishCarrying clears it.
void pickUpFood(P& p, Obj tray, Obj guide, Obj marker) {
  P::show(p.Fadedimagecompleted, true);
  p.release();
  P::show(tray, true);
  markNext(guide, marker);
  p.anim("PickDish", true);
  instruct("Serve the Food From her Child She Is Waiting on Dinning Table ");
}

void serveFood(P& p, const std::string& text) {
  p.note(text);
  p.anim("PickDish", false);
  p.anim("PlaceFoodServe", true);
}

void putDown(Obj carried, Obj placed) {
  P::show(carried, false);
  P::show(placed, true);
}

void finishCarrying(P& p, const std::string& text) {
  P::showInstructionPanel();
  p.anim("PickDish", false);
  P::setTextNote(text);
}

// Both indices must be zero or more, since a negative one would become a huge number in the cast.
// With off 2 and on 3, child 2 is hidden and child 3 shown.
void changeClothes(Obj body, int off, int on) {
  if (!body) return;
  P::show(body->child(std::size_t(off)), false);
  P::show(body->child(std::size_t(on)), true);
}

void resume(P& p, bool& flag) {
  p.fadeOff();
  flag = false;
  p.release();
}

// The body is hidden before the release, so it is not seen walking off while the sleeper appears.
void goToBed(P& p, bool& flag, Obj body, Obj sleeper) {
  p.fadeOff();
  flag = false;
  P::show(body, false);
  p.release();
  P::show(sleeper, true);
}

// Only the sleeper's child 0 is hidden; the sleeper object itself is not switched off. The outfit
// call is the reverse of the one in changeForBed: 2 off and 3 on here, 3 off and 2 on there.
void wakeUpAs(P& p, Obj body, Obj sleeper, const std::string& avatar) {
  P::show(p.Fadedimagecompleted, true);
  P::show(body, true);
  showChild0(sleeper, false);
  p.setAvatar(avatar);
  p.placeMother(kBathroomDoor, kBathroomDoorYaw);
  p.setOutfit(body, 2, 3);
}

void changeForBed(P& p, bool& flag, Obj body) {
  flag = false;
  p.release();
  p.setOutfit(body, 3, 2);
}

void showChild0(Obj object, bool on) {
  if (object) P::show(object->child(0), on);
}

}  // namespace StepVerbs
