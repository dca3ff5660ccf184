/*
 * Plays a footstep sound each time a grounded walker has covered a stride. Each update adds the
 * horizontal distance moved; once it reaches the stride, a ray finds the surface below, and words
 * in that object's name choose the clip.
 */
#include "engine/physics/footsteps.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/type_descriptions.hpp"

namespace hd {

namespace {

struct FloorWord {
  std::string_view word;
  std::string_view floor;
};

// In order: the first word found wins ("Grass Tile" is grass).
constexpr FloorWord kFloorWords[] = {
    {"grass", "grass"},   {"lawn", "grass"},     {"park", "grass"},      {"garden", "grass"},
    {"carpet", "carpet"}, {"rug", "carpet"},     {"bedroom", "carpet"},  {"tile", "tile"},
    {"kitchen", "tile"},  {"bath", "tile"},      {"wash", "tile"},       {"hospital", "tile"},
    {"shop", "tile"},     {"mall", "tile"},      {"pharmacy", "tile"},   {"wood", "wood"},
    {"slab", "wood"},     {"porch", "wood"},     {"step", "wood"},       {"stair", "wood"},
    {"house", "wood"},    {"home", "wood"},
};

constexpr float kProbeAbove = 0.5f;  // the ray starts above the feet so a step's top is found
// Measured from the raised start, so the ray ends 1.0 below the feet.
constexpr float kProbeReach = 1.5f;
constexpr float kLongestStep = 5.0f;  // a move this long in one frame is a teleport, not walking

}  // namespace

// Words match anywhere in the name, ignoring case, and table order decides: "Kitchen Rug" is
// carpet because rug is listed before kitchen. The returned view points at a string literal, so it
// outlives the local copy.
std::string_view floorTypeFor(std::string_view surfaceName) {
  std::string lower(surfaceName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const FloorWord& w : kFloorWords)
    if (lower.find(w.word) != std::string::npos) return w.floor;
  return "concrete";
}

std::string footstepClipFor(std::string_view surfaceName) {
  return "footstep-" + std::string(floorTypeFor(surfaceName));
}

void Footsteps::awake() { source_ = gameObject()->addComponent<AudioSource>(); }

std::string Footsteps::floorUnderFeet() const {
  const Vec3 feet = transform().position();
  const auto hit = engine().service<PhysicsWorld>().raycast(feet + Vec3(0, kProbeAbove, 0), Vec3(0, -1, 0),
                                                           kProbeReach, false, gameObject());
  // No hit gives an empty name, which matches no word and so sounds like concrete.
  return hit && hit->collider ? hit->collider->gameObject()->name() : std::string();
}

void Footsteps::update() {
  const Vec3 now = transform().position();
  // Stored before any early return, so distance covered in the air or by a teleport is not added
  // on a later frame.
  const Vec3 before = std::exchange(last_, now);
  // The first update has no earlier position to measure from.
  if (!std::exchange(placed_, true)) return;
  const auto* motor = gameObject()->getComponent<CharacterMotor>();
  if (!source_ || !motor || !motor->grounded()) return;
  const float moved = glm::length(Vec3(now.x - before.x, 0, now.z - before.z));
  if (moved > kLongestStep) return;
  walked_ += moved;
  if (walked_ < stride) return;
  // The remainder carries over: with a stride of 2, a total of 4.5 plays one sound and keeps 0.5.
  walked_ = std::fmod(walked_, stride);
  source_->playOneShot(footstepClipFor(floorUnderFeet()), volume);
}

void describe(TypeBuilder<Footsteps>& type) {
  type.field("stride", &Footsteps::stride).field("volume", &Footsteps::volume);
}

}  // namespace hd
