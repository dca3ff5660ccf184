#pragma once
// The step verbs of the level pages: the sequences that the tasks of several levels share
// (arriving at a task's marker, getting into a car, parking at a shop and walking in, driving
// home, cooking, serving food, bedtime), each written once. A verb does its effects in the
// order it lists them; where two levels do the same things in another order, they use two verbs.
#include <string>

#include "engine/core/math.hpp"

class PlayerHandler;
namespace hd {
class GameObject;
}

namespace StepVerbs {

using P = PlayerHandler;
using Obj = hd::GameObject*;

// ---- Markers: a task's trigger volume and its footstep guide ----

void markNext(Obj first, Obj second);  // shows both, in this order
void clearMarks(Obj first, Obj second);  // hides both, in this order

// ---- Arriving at a task's marker (press steps): each hides `first` then `second` ----

void arriveFaded(P& p, Obj first, Obj second);  // fade in; hide the marks; the mother stands still
void arriveFadedStill(P& p, Obj first, Obj second);  // fade in; stand still; hide the marks
void arriveFadedWalking(P& p, Obj first, Obj second);  // fade in; hide the marks; she keeps walking
void arrive(P& p, Obj first, Obj second);  // hide the marks; stand still
void arriveStill(P& p, Obj first, Obj second);  // stand still; hide the marks
// The task-done label; stand still; hide the marks; an ad.
void taskDone(P& p, const std::string& text, Obj first, Obj second);
// The task-done label; hide the marks; stand still (no ad).
void taskDoneThenStop(P& p, const std::string& text, Obj first, Obj second);
// "Drive the car safely", an ad, hide the car's marks, stand still.
void boardCar(P& p, Obj marker, Obj guide);
// Picking something up in a shop: hide the marker, stand still, the label, hide the guide, an ad.
void pickUp(P& p, Obj marker, const std::string& text, Obj guide);
// Leaving a shop: hide the marker, the label, stand still, an ad.
void checkOut(P& p, Obj marker, const std::string& text);

// ---- Notes ----

// The task-done label, the instruction panel and the instruction label, in this order.
void instruct(const std::string& doneText, const std::string& text);
void instruct(const std::string& text);

// ---- Walking and driving ----

void leaveOnFoot(P& p);  // hides the mother, her controls and her camera
void driveView(P& p);  // shows the driving controls and the driving camera
// The kit's follow camera (on DriveCamera) follows the new car from now on.
void followNewCar(P& p);
void steerNewCar(P& p);  // the new car's kit controller on; the camera follows it
// The mother leaves her first car for the one `marker` leads to: the note stays up.
void driveFirstCar(P& p, const std::string& text, Obj marker);
// The mother takes the new car to `marker`; the note goes after `noteSeconds`.
void driveNewCar(P& p, const std::string& text, Obj marker, double noteSeconds);
// From a shop's door back into `car` and on to `home`; the note goes after five seconds.
void driveHome(P& p, Obj car, Obj home, const std::string& text);
// The walking controls and camera back; `carToStop`'s kit controller off first (none: it stays on).
void walkFromCar(P& p, Obj carToStop);
// The mother shows at `position` facing `yaw` and can walk.
void stepOut(P& p, hd::Vec3 position, float yaw);

// Parking at a shop: the car's marker goes, the mother walks from the car towards the door.
struct ShopDoor {
  Obj parking;  // the marker the car drove to
  Obj carToStop;  // the car whose kit controller goes off (none: it stays on)
  Obj guide, door;  // shown, in this order
  hd::Vec3 position;
  float yaw;
};
void parkAndWalkIn(P& p, const ShopDoor& shop);

// ---- Conversations ----

void talkView(P& p);  // the conversation camera in place of the walking controls
// The conversation is over: the closing note, the walking camera and controls back.
void endTalk(P& p, const std::string& text);

// ---- Cooking and serving ----

// The fade lifts and the mother stands at the cooker: `flag`'s task is under way.
void startCooking(P& p, bool& flag);
void cookAtStove(P& p, Obj pot);  // the mother at the stove, the pot on the fire
void foodCooked(P& p, const std::string& text);  // the done image, the instruction, cooking ends
void leaveStove(P& p, Obj camera);  // the walking controls back from the kitchen's camera; an ad
// The food is ready to carry: the tray in hand, the way to the table shown.
void pickUpFood(P& p, Obj tray, Obj guide, Obj marker);
void serveFood(P& p, const std::string& text);  // the closing note; the mother puts the food down
void putDown(Obj carried, Obj placed);  // what the mother carried leaves her hand for its place
// The closing note of a carrying task, the instruction panel first, as her arms come down.
void finishCarrying(P& p, const std::string& text);

// ---- Clothes and bedtime ----

// Takes child `off` of `body` off, then puts child `on` on.
void changeClothes(Obj body, int off, int on);
void resume(P& p, bool& flag);  // the fade lifts, `flag`'s task is done, the mother walks on
// `body` lies down: its sleeping stand-in `sleeper` takes its place.
void goToBed(P& p, bool& flag, Obj body, Obj sleeper);
// The player walks on as `body` (with `avatar`) from the bathroom door, in day clothes.
void wakeUpAs(P& p, Obj body, Obj sleeper, const std::string& avatar);
void changeForBed(P& p, bool& flag, Obj body);  // the night clothes on; the child walks on
void showChild0(Obj object, bool on);

}  // namespace StepVerbs
