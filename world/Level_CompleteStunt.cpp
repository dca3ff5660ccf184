/*
 * Handles the player's arrival in a trigger: it halts the selected vehicle, starts the timed
 * celebration and records the level. selectCar() has to run beforehand for SlectedCarIndex to hold
 * the stored choice; otherwise the field's own value is used. The level is recorded in the trigger
 * call itself, while the score, freeze and panel follow after the routine's wait.
 */
#include "world/Level_CompleteStunt.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "frontend/SettingsKeys.hpp"

using hd::engine;

void Level_CompleteStunt::selectCar() {
  SlectedCarIndex = keys::SelectedCar.get();
  engine().time().timeScale = 1;
}

void Level_CompleteStunt::onTriggerEnter(hd::Collider& other) {
  if (!other.gameObject() || !other.gameObject()->compareTag("Player")) return;
  // The sign is tested before the cast, as a negative int would turn into a huge size_t. An empty
  // slot is logged like a bad index, and the celebration goes ahead in either case.
  if (SlectedCarIndex >= 0 && std::size_t(SlectedCarIndex) < Vichale.size() && Vichale[std::size_t(SlectedCarIndex)]) {
    // A kinematic body no longer responds to forces, so physics stops carrying the car onwards.
    if (auto* body = Vichale[std::size_t(SlectedCarIndex)]->getComponent<hd::Rigidbody>()) body->isKinematic = true;
  } else {
    engine().log().error("Level_CompleteStunt: no vehicle at index " + std::to_string(SlectedCarIndex));
  }
  // Every arrival celebrates again, a second +200 included.
  startRoutine(celebrate());
  a = keys::Levels.get();
  engine().log().info("a = " + std::to_string(a));
  // Level 7 stores 7, while 0 or 11 leaves Unlock untouched.
  if (a >= 1 && a <= 10) keys::Unlock.set(a);
}

hd::Routine Level_CompleteStunt::celebrate() {
  if (particals) particals->setActive(true);
  if (completesound) completesound->play();
  // The wait must come before the freeze: it counts scaled time, which stands still at timeScale
  // 0, so it would never end.
  co_await hd::WaitForSeconds(kCelebrationSeconds);
  // Frozen and muted until the panel's controls leave the scene.
  engine().time().timeScale = 0;
  keys::Secore.add(kScorePerArrival);
  engine().audio().volume = 0;
  if (complete) complete->setActive(true);
}

void Level_CompleteStunt::reflect() {
  hd::TypeRegistry::global()
      .add<Level_CompleteStunt>("Level_CompleteStunt")
      .base<hd::Component>()
      .field("Vichale", &Level_CompleteStunt::Vichale)
      .field("SlectedCarIndex", &Level_CompleteStunt::SlectedCarIndex)
      .field("particals", &Level_CompleteStunt::particals)
      .field("completesound", &Level_CompleteStunt::completesound)
      .field("complete", &Level_CompleteStunt::complete)
      .field("a", &Level_CompleteStunt::a)
      .method("start", &Level_CompleteStunt::selectCar);
}
