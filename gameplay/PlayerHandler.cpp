// PlayerHandler: start-up set-up, the per-frame brushing bar, the step notation and the
// small handlers shared by every level.
#include "gameplay/PlayerHandler.hpp"

#include "ads/AdsManager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "frontend/SettingsKeys.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/Level_Manager.hpp"

using hd::engine;
using hd::GameObject;
using hd::Vec3;

// Sets the scene up for the stored level index, which counts from 0. The branches switch between
// the two cars and, on some levels, move the new car or change the mother's outfit; indices
// without a branch keep the scene as it was laid out.
void PlayerHandler::start() {
  Instance = this;
  a = keys::Levels.get();
  // The callback captures this, so onDestroy has to clear it before the engine can call into a
  // dead handler.
  engine().playerBody = [this] { return currentBody(); };
  if (a == 0) show(PlayerCar, false);
  if (a == 2 || a == 3 || a == 4) {
    // Turns child 0 of the mother's body on and child 3 off, so the order of the children in the
    // scene matters.
    setOutfit(MotherBodyTransform, 0, 3);
    if (a == 4) {
      show(PlayerCar, false);
      show(PlayerNewCar, true);
    }
  }
  if (a == 5) {
    setOutfit(MotherBodyTransform, 0, 3);
    show(PlayerCar, false);
    show(PlayerNewCar, true);
  }
  if (a == 6) {
    setOutfit(MotherBodyTransform, 0, 3);
    show(PlayerCar, false);
    show(PlayerNewCar, true);
    if (PlayerNewCar) {
      PlayerNewCar->transform().setPosition(Vec3(-93.63f, 0.12f, 133.45f));
      PlayerNewCar->transform().setEulerAngles(Vec3(0, -90, 0));
    }
  }
  if (a == 8) setOutfit(MotherBodyTransform, 0, 3);
  // Shared by indices 9, 10 and 11, which start with the new car at the same spot.
  auto placeNewCarAtHome = [this] {
    if (!PlayerNewCar) return;
    PlayerNewCar->transform().setPosition(Vec3(-79.83f, 0.13f, 254.91f));
    PlayerNewCar->transform().setEulerAngles(Vec3(0, 93, 0));
  };
  if (a == 9 || a == 10) {
    placeNewCarAtHome();
    show(PlayerCar, false);
    show(PlayerNewCar, true);
    if (a == 10) {
      placeNewCarAtHome();
      show(ChildPlayerHand, true);
      anim("PickDish", true);
    }
  }
  if (a == 11) {
    show(PlayerNewCar, true);
    show(PlayerCar, false);
    placeNewCarAtHome();
  }
  if (a == 12) {
    show(PlayerCar, false);
    show(PlayerNewCar, true);
  }
  // Arms the end of the brushing task. The flag is static and holdToFill lowers it on success, so
  // a reloaded scene must raise it again.
  ProgressStatus = true;
}

void PlayerHandler::onDestroy() {
  if (Instance == this) Instance = nullptr;
  // The engine may already be gone at shutdown, hence the check before touching it.
  if (hd::Engine::exists()) engine().playerBody = nullptr;
}

// A car counts while the drive canvas is showing, the car is active and its vehicle controller is
// enabled; the new car is tried first. Otherwise the mother's collider is returned, or nullptr
// without a mother. PlayerBody compares its own collider with this result to decide whether a
// contact is passed on.
hd::Collider* PlayerHandler::currentBody() const {
  if (DriveCanvas && DriveCanvas->activeInHierarchy()) {
    for (GameObject* car : {PlayerNewCar, PlayerCar}) {
      if (!car || !car->activeInHierarchy()) continue;
      auto* kit = car->getComponent<hd::VehicleController>();
      if (kit && kit->enabled()) return car->getComponent<hd::Collider>();
    }
  }
  return Mother ? Mother->getComponent<hd::Collider>() : nullptr;
}

void PlayerHandler::update() {
  holdToFill();
  if (TotalTrashCount) TotalTrashCount->text = std::to_string(GarbageValue);
}

// Holding the button fills the bar by 0.005 a frame, and the task ends at 0.9: from zero that
// takes about 180 frames, or three seconds at 60 frames a second. Letting go empties the bar, so
// the brushing has to be done in one hold.
void PlayerHandler::holdToFill() {
  if (BurshPres && ProgressBar) {
    // One step per frame, whatever the frame time.
    ProgressBar->setValue(ProgressBar->value() + 0.005f);
    ProgressValue = ProgressBar->value();
    anim("Bursh", true);
    show(PlayerBursh, true);
  }
  // Runs before the completion test, so a released button clears the progress and cannot finish
  // the task in the same frame.
  if (!BurshPres) {
    if (ProgressBar) ProgressBar->setValue(0.0f);
    ProgressValue = 0;
    anim("Bursh", false);
  }
  // ProgressStatus makes this run once per scene start. Resetting the bar and BurshPres here also
  // stops the next frame from filling it again.
  if (ProgressValue >= 0.9f && ProgressStatus) {
    show(ProgressBar ? ProgressBar->gameObject() : nullptr, false);
    if (ProgressBar) ProgressBar->setValue(0.0f);
    ProgressValue = 0;
    ProgressStatus = false;
    BurshPres = false;
    show(BurshButton, false);
    anim("Bursh", false);
    note("Well Done Now  Wake Up Your child For School");
    if (Level_Manager::instance && Level_Manager::instance->textnote)
      Level_Manager::instance->textnote->text = "Well Done Now Wake Up Your Children For School";
    show(PlayerCamera, true);
    show(PlayerControl, true);
    show(WashRoomCamera, false);
    show(Level1FootSetp1, false);
    show(Fadedimagecompleted, true);
    show(Level1FootSetp2, true);
    show(TriggerPoint2, true);
    show(PlayerBursh, false);
    ad();
  }
}

// Raises the flag and shows the bar; the filling itself happens in holdToFill on the following
// updates.
void PlayerHandler::PressDown() {
  BurshPres = true;
  show(ProgressBar ? ProgressBar->gameObject() : nullptr, true);
}

void PlayerHandler::PressUp() {
  BurshPres = false;
  show(ProgressBar ? ProgressBar->gameObject() : nullptr, false);
}

void PlayerHandler::FadeImageOff() { show(FadeImage, false); }

// Hides the label's parent, which is the whole instruction panel. noteOffAfter schedules this
// method by its name as a string, so renaming it means changing that string too.
void PlayerHandler::TextNoteOff() {
  if (Level_Manager::instance && Level_Manager::instance->TextNote)
    show(Level_Manager::instance->TextNote->gameObject()->parent(), false);
}

void PlayerHandler::Complete() {
  if (Level_Manager::instance) Level_Manager::instance->Complete();
}

// ---- step notation ----

void PlayerHandler::show(GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void PlayerHandler::fadeOn() { show(FadeImage, true); }
void PlayerHandler::fadeOff() { show(FadeImage, false); }

// A kinematic body no longer answers to forces, which is how the mother and the cars are held
// still during fades and cut-scenes.
void PlayerHandler::setKinematic(GameObject* body, bool on) {
  if (!body) return;
  if (auto* rb = body->getComponent<hd::Rigidbody>()) rb->isKinematic = on;
}

void PlayerHandler::freeze() { setKinematic(Mother, true); }
void PlayerHandler::release() { setKinematic(Mother, false); }

// Opens the instruction panel as well as writing the text, unlike setTextNote, which changes the
// words and leaves the panel as it is.
void PlayerHandler::note(const std::string& text) {
  hd::Text* label = Level_Manager::instance ? Level_Manager::instance->TextNote : nullptr;
  if (!label) return;
  show(label->gameObject()->parent(), true);
  label->text = text;
}

void PlayerHandler::setTextNote(const std::string& text) {
  if (Level_Manager::instance && Level_Manager::instance->TextNote) Level_Manager::instance->TextNote->text = text;
}

void PlayerHandler::setDoneNote(const std::string& text) {
  if (Level_Manager::instance && Level_Manager::instance->textnote) Level_Manager::instance->textnote->text = text;
}

void PlayerHandler::showInstructionPanel() {
  if (Level_Manager::instance && Level_Manager::instance->TextNote)
    show(Level_Manager::instance->TextNote->gameObject()->parent(), true);
}

// Writes to textnote, the task-done label, and not to TextNote, the instruction label that note
// uses.
void PlayerHandler::done(const std::string& text) {
  show(Fadedimagecompleted, true);
  if (Level_Manager::instance && Level_Manager::instance->textnote) Level_Manager::instance->textnote->text = text;
}

void PlayerHandler::noteOffAfter(double seconds) { invoke("TextNoteOff", seconds); }

void PlayerHandler::ad() {
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

void PlayerHandler::anim(const char* parameter, bool on) {
  if (!Mother) return;
  if (auto* animator = Mother->getComponent<hd::Animator>()) animator->setBool(parameter, on);
}

// Sets pitch and roll to zero along with the new yaw, so she stands upright.
void PlayerHandler::placeMother(Vec3 position, float yaw) {
  if (!Mother) return;
  Mother->transform().setPosition(position);
  Mother->transform().setEulerAngles(Vec3(0, yaw, 0));
}

// Hiding the drive canvas also makes currentBody return the mother again, so trigger contacts
// count for her and not for a car.
void PlayerHandler::walkingMode() {
  show(PlayerControl, true);
  show(PlayerCamera, true);
  show(DriveCanvas, false);
  show(DriveCamera, false);
}

// A disabled controller also stops the car from standing for the player in currentBody.
void PlayerHandler::setKitController(GameObject* car, bool on) {
  if (!car) return;
  if (auto* kit = car->getComponent<hd::VehicleController>()) kit->setEnabled(on);
}

// Both numbers are child positions and are cast to unsigned, so they must not be negative.
void PlayerHandler::setOutfit(GameObject* body, int on, int off) {
  if (!body) return;
  show(body->child(std::size_t(on)), true);
  show(body->child(std::size_t(off)), false);
}

void PlayerHandler::setAvatar(const std::string& avatar) {
  if (!Mother) return;
  if (auto* animator = Mother->getComponent<hd::Animator>()) animator->avatar = avatar;
}

// Looks the handler up by name among the methods without arguments and calls it in place, with no
// delay; an unknown name is logged and nothing runs.
void PlayerHandler::runHandlerNow(const char* handler) {
  if (const hd::MethodInfo* m = typeInfo().findMethod(handler, 0)) {
    m->call(*this, {});
  } else {
    engine().log().error(std::string("PlayerHandler has no handler ") + handler);
  }
}

// ---- shared by the levels that drive to a shop ----

void PlayerHandler::ShopingCenterDrop() {
  show(Fadedimagecompleted, true);
  setKinematic(PlayerNewCar, true);
  // The routine waits two seconds, so both cars are frozen by the time the arrival step runs.
  startRoutine(WaitShopingCenter());
  setKinematic(PlayerCar, true);
}

hd::Routine PlayerHandler::WaitShopingCenter() {
  co_await hd::WaitForSeconds(2);
  // The step is looked up after the wait, by the level index; a level without an arrival logs an
  // error.
  if (const HandlerBook::Step* arrive = HandlerBook::shopArrivalFor(a)) (*arrive)(*this);
  else engine().log().error("PlayerHandler: no shop arrival for level " + std::to_string(a));
}
