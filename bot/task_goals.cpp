/*
 * Turns the objects of a running level into goals the bot can steer to. scan() empties and refills
 * the marker and guide lists from the active objects, so it has to run before markers(), guides()
 * or find() can say anything current. touches() then tests a body against a box such as a
 * marker's. trash() and arrowTarget() are static and ask the engine and the arrow directly, so
 * they need no scan.
 */
#include "bot/task_goals.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "world/ArrowController.hpp"

namespace game {

using hd::Vec3;

namespace {
// The tags the game's own classes give the arrow's destinations and the vacuum game's trash.
constexpr const char* kDestinationTag = "Dir";
constexpr const char* kTrashTag = "Wasteted";
}  // namespace

// On each axis at most one of the two differences is positive, and the 0 wins between the faces.
// With x from 2 to 4, a point at x = 1 gives dx = 1, one at 6 gives 2 and one at 3 gives 0.
float Box::flatDistance(Vec3 p) const {
  const float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
  const float dz = std::max({min.z - p.z, 0.0f, p.z - max.z});
  return std::sqrt(dx * dx + dz * dz);
}

// The result is axis-aligned, so it grows around a turned collider: half extents (1, 1, 2) turned
// 90 degrees about y come out as (2, 1, 1). Shapes other than box and sphere count as upright
// capsules, never shorter than their own diameter.
Box worldBox(const hd::Collider& collider) {
  const hd::Transform& t = collider.gameObject()->transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  Vec3 half;
  if (collider.shape == hd::ColliderShape::Box) half = collider.size * 0.5f;
  else if (collider.shape == hd::ColliderShape::Sphere) half = Vec3(collider.radius);
  else half = Vec3(collider.radius, std::max(collider.height * 0.5f, collider.radius), collider.radius);
  half *= scale;
  const Vec3 centre = collider.center * scale;
  const hd::Quat rotation = t.rotation();
  // Starts inside out, so the first corner replaces both ends.
  Box box{Vec3(1e30f), Vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const Vec3 p = t.position() + rotation * (centre + corner);
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

// Touching edges count as overlap in both modes. The walker's height span starts at the feet, and
// walkerRadius has no effect on a car.
bool touches(const PlayerView& body, const Box& box, float walkerRadius) {
  if (!body.collider) return false;
  if (body.mode == NavMode::Walk) {
    const float height = std::max(body.collider->height, 2 * body.collider->radius);
    return box.min.y <= body.position.y + height && box.max.y >= body.position.y &&
           box.flatDistance(body.position) <= walkerRadius;
  }
  const Box car = worldBox(*body.collider);
  return car.min.x <= box.max.x && car.max.x >= box.min.x && car.min.y <= box.max.y && car.max.y >= box.min.y &&
         car.min.z <= box.max.z && car.max.z >= box.min.z;
}

namespace {

// Depth first like GameObject::visit, leaving out switched-off subtrees whole.
template <class F>
void visitActive(hd::GameObject& o, const F& fn) {
  if (!o.activeInHierarchy()) return;
  fn(o);
  for (std::size_t i = 0; i < o.children().size(); ++i) visitActive(*o.children()[i], fn);
}

}  // namespace

bool TaskGoals::isTaskTag(std::string_view tag) {
  const auto& rows = PlayerHandler::triggerTable();
  return std::any_of(rows.begin(), rows.end(), [&](const PlayerHandler::TriggerRow& r) { return tag == r.tag; });
}

void TaskGoals::scan(hd::GameObject* levelRoot) {
  markers_.clear();
  guides_.clear();
  if (!levelRoot || !levelRoot->activeInHierarchy()) return;
  visitActive(*levelRoot, [this](hd::GameObject& o) {
    if (o.isDestroyed()) return;
    if (!o.tag().empty() && isTaskTag(o.tag())) {
      for (const auto& c : o.components()) {
        auto* volume = dynamic_cast<hd::Collider*>(c.get());
        if (!volume || !volume->isTrigger || !volume->enabled()) continue;
        markers_.push_back(Marker{&o, o.id(), o.name(), o.tag(), worldBox(*volume), o.transform().position()});
        // One marker per object: the first enabled trigger volume stands for it.
        break;
      }
      // A task-tagged object is never a guide, even when it has no enabled trigger volume. Its
      // children are still visited.
      return;
    }
    for (const std::string& part : guideNames_)
      if (o.name().find(part) != std::string::npos) {
        guides_.push_back(&o);
        break;
      }
  });
}

// The pointer leads into markers_, so it holds only until the next scan(); keep the id across
// frames instead.
const Marker* TaskGoals::find(std::uint64_t id) const {
  for (const Marker& m : markers_)
    if (m.id == id) return &m;
  return nullptr;
}

std::vector<hd::GameObject*> TaskGoals::trash() {
  std::vector<hd::GameObject*> out = hd::engine().findAllWithTag(kTrashTag);
  std::erase_if(out, [](hd::GameObject* o) { return o->isDestroyed(); });
  return out;
}

std::optional<Vec3> TaskGoals::arrowTarget() {
  const ArrowController* arrow = ArrowController::instance;
  if (!arrow || !arrow->gameObject()->activeInHierarchy()) return std::nullopt;
  // A fixed target wins over the tagged destination; with isTransform set but no target, the tag
  // lookup below still gets its turn.
  if (arrow->isTransform && arrow->fixedTarget) return arrow->fixedTarget->transform().position();
  if (hd::GameObject* destination = hd::engine().findWithTag(kDestinationTag)) return destination->transform().position();
  return std::nullopt;
}

}  // namespace game
