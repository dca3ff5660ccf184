/*
 * Turns its object towards a target every frame and keeps a tally of sampled distances between the
 * tagged destination and the player. The first arrow to awake publishes itself in the static
 * instance and withdraws when destroyed. update() aims first, then measures, then takes a sample
 * if distancecheck is false; clearing that flag is how the next sample is requested.
 */
#include "world/ArrowController.hpp"

#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

namespace {
// The platform's sleep time-out value for "never sleep".
constexpr int kNeverSleep = -1;
}  // namespace

void ArrowController::awake() {
  // The first living arrow wins.
  if (!instance) instance = this;
}

void ArrowController::start() { engine().app().sleepTimeout = kNeverSleep; }

void ArrowController::update() {
  // Looked up anew every frame: the levels steer the arrow by showing and hiding tagged objects.
  hd::GameObject* destination = engine().findWithTag("Dir");
  hd::GameObject* player = engine().findWithTag("Player");
  if (destination) transform().lookAt(destination->transform().position());
  if (destination && player)
    _distance = glm::distance(destination->transform().position(), player->transform().position());
  // The block sets the flag again, so one clearing adds one sample instead of one per frame. When
  // the destination or the player is absent, _distance still holds its previous value and that is
  // what gets counted.
  if (!distancecheck) {
    // The fraction is dropped, so 57.9 counts as 57. A NaN or infinite distance counts as 0,
    // because converting it to int would be undefined.
    distancetraveled = std::isfinite(_distance) ? int(std::trunc(_distance)) : 0;
    engine().log().info("Current Distance: " + std::to_string(distancetraveled));
    totaldistance += distancetraveled;
    engine().log().info("Total Distance: " + std::to_string(totaldistance));
    distancecheck = true;
  }
  // Comes after the destination's lookAt, so the fixed target wins when both are present.
  if (isTransform && fixedTarget) transform().lookAt(fixedTarget->transform().position());
}

void ArrowController::onDestroy() {
  // A surplus arrow that was never published must not clear the pointer to the one that was.
  if (instance == this) instance = nullptr;
}

void ArrowController::reflect() {
  hd::TypeRegistry::global()
      .add<ArrowController>("ArrowController")
      .base<hd::Component>()
      .staticField("instance", &ArrowController::instance)
      .field("isTransform", &ArrowController::isTransform)
      .field("fixedTarget", &ArrowController::fixedTarget)
      .field("_distance", &ArrowController::_distance)
      .field("distancecheck", &ArrowController::distancecheck)
      .field("distancetraveled", &ArrowController::distancetraveled)
      .field("totaldistance", &ArrowController::totaldistance);
}
