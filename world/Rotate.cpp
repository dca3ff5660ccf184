#include "world/Rotate.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

namespace {
constexpr float kDegreesPerSecond = 100.0f;
}  // namespace

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
  // Kept within a turn so a prop left spinning for hours keeps its float precision.
  angle.y = hd::wrapDegrees(angle.y + float(hd::engine().time().deltaTime) * kDegreesPerSecond);
  transform().setEulerAngles(angle);
}

void Rotate::reflect() {
  hd::TypeRegistry::global().add<Rotate>("Rotate").base<hd::Component>().field("angle", &Rotate::angle);
}
