#include "world/ArrowController.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

void ArrowController::awake() {
  // The first living arrow wins.
  if (!instance) instance = this;
}

void ArrowController::start() {}

void ArrowController::update() {}

void ArrowController::onDestroy() {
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
