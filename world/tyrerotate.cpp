#include "world/tyrerotate.hpp"

#include "engine/core/reflection.hpp"
#include "engine/core/transform.hpp"

namespace {
// Per frame, not per second: the wheel turns faster at a higher frame rate.
constexpr float kDegreesPerFrame = 5.0f;
}  // namespace

void tyrerotate::update() { transform().rotate(hd::Vec3(kDegreesPerFrame, 0, 0)); }

void tyrerotate::reflect() { hd::TypeRegistry::global().add<tyrerotate>("tyrerotate").base<hd::Component>(); }
