#pragma once
// What the autoplay bot sees of a level on screen: the task markers shown now (trigger volumes
// with a task tag the dispatcher knows), the footstep guides shown now, the trash of the vacuum
// game, and where the navigation arrow points. Read anew every frame from the level's own
// objects, since the tasks show and hide (and sometimes destroy) them as the story moves on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

#include "bot/nav_graph.hpp"

namespace hd {
class Collider;
class GameObject;
class VehicleController;
}  // namespace hd

namespace game {

struct Box {
  hd::Vec3 min{0.0f}, max{0.0f};
  hd::Vec3 centre() const { return (min + max) * 0.5f; }
  // Straight distance on the ground plane from `p` to the box (0 inside it).
  float flatDistance(hd::Vec3 p) const;
};

// The world box of a collider (its centre and size, scaled and turned with its object).
Box worldBox(const hd::Collider& collider);

struct Marker {
  hd::GameObject* object = nullptr;
  std::uint64_t id = 0;
  std::string name;
  std::string tag;
  Box box;
  hd::Vec3 base{0.0f};  // the object's position: the volume stands on it
};

// The body the controls move now, as the bot sees it: the walking character while the stick
// is on screen, the car whose controller listens while the pedals are.
struct PlayerView {
  NavMode mode = NavMode::Walk;
  bool present = false;  // a body the controls move is on screen
  bool movable = false;  // and the game does not hold it still
  hd::GameObject* object = nullptr;
  hd::Collider* collider = nullptr;
  hd::VehicleController* kit = nullptr;
  hd::Vec3 position{0.0f};  // the walker's feet, the car's middle
};

// Whether the body overlaps the box (a walker as its upright capsule, a car as its box).
bool touches(const PlayerView& body, const Box& box, float walkerRadius);

class TaskGoals {
 public:
  explicit TaskGoals(std::vector<std::string> guideNames) : guideNames_(std::move(guideNames)) {}

  // Looks at the objects under `levelRoot` as they are shown now.
  void scan(hd::GameObject* levelRoot);

  const std::vector<Marker>& markers() const { return markers_; }
  const std::vector<hd::GameObject*>& guides() const { return guides_; }
  const Marker* find(std::uint64_t id) const;
  // The trash pieces on show (the vacuum game's), anywhere in the scene.
  static std::vector<hd::GameObject*> trash();
  // The point the navigation arrow turns to now, if it points anywhere.
  static std::optional<hd::Vec3> arrowTarget();

  static bool isTaskTag(std::string_view tag);

 private:
  std::vector<std::string> guideNames_;
  std::vector<Marker> markers_;
  std::vector<hd::GameObject*> guides_;
};

}  // namespace game
