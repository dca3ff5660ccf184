#pragma once
// The engine context: the services, the scenes and the frame loop. One Engine is current at a
// time; `Engine::current()` reaches it. A fresh engine plus `resetProcessState()` is the one
// reset point for tests and scenario scripts.
//
// Frame order: platform events and input -> physics step (the 3D hook, the 3D world, then the 2D world's
// fixed steps, each step's contacts delivered right after it) -> start of new
// behaviours, then update of every behaviour in scene order -> due delayed calls (due-time
// order, ties in scheduling order) -> ads SDK callbacks delivered (engine/ads_sdk: loads, ad
// events, rewards, the pause and resume notices of full-screen ads) -> routines resumed ->
// tweens stepped (engine/tween) -> late update -> render -> structural changes (destroyed
// objects removed, scene loads carried out).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component_table.hpp"
#include "engine/core/invoke_queue.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time_state.hpp"
#include "engine/services/application.hpp"
#include "engine/services/audio_state.hpp"
#include "engine/services/clock.hpp"
#include "engine/services/culture.hpp"
#include "engine/services/log.hpp"
#include "engine/services/random.hpp"
#include "engine/services/screen.hpp"
#include "engine/input/input_state.hpp"

namespace hd {

class Behaviour;
class Collider;
class GameObject;
class SettingsStore;
class Resources;
class TweenRunner;
class AdsService;
class PhysicsWorld2D;
class PhysicsWorld;
class Toast;
class AnalyticsService;

struct EngineConfig {
  std::shared_ptr<SettingsStore> settings;  // nullptr: a fresh in-memory store
  bool echoLogToStderr = true;
  std::uint64_t seed = 1;
};

struct FrameHooks {
  std::function<void()> pollEvents;
  std::function<void(double dt)> physicsStep;
  std::function<void()> render;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Log& log() { return log_; }
  SettingsStore& settings() { return *settings_; }
  std::shared_ptr<SettingsStore> sharedSettings() const { return settings_; }
  Clock& clock() { return clock_; }
  const Culture& culture() const { return *culture_; }
  void setCulture(const Culture& c) { culture_ = &c; }
  Application& app() { return app_; }
  Random& random() { return random_; }
  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  InvokeQueue& invokes() { return invokes_; }
  RoutineScheduler& routines() { return routines_; }
  ComponentTable& componentTable() { return components_; }
  Resources& resources() { return *resources_; }
  AudioState& audio() { return audio_; }
  TweenRunner& tweens() { return *tweens_; }
  // The sandbox ad network (in place of a mobile ads SDK).
  AdsService& ads() { return *ads_; }
  // The 2D physics world (engine/physics2d): bodies, colliders and their contacts.
  PhysicsWorld2D& physics2d() { return *physics2d_; }
  // The 3D physics world (engine/physics): scenery, bodies, triggers, the walker and cars.
  PhysicsWorld& physics() { return *physics_; }
  // The player's controls this frame (engine/input), written by the front end or a script.
  InputState& input() { return input_; }
  Screen& screen() { return screen_; }
  // Short on-screen notices (engine/toast).
  Toast& toast() { return *toast_; }
  // The analytics stand-in (engine/analytics_sdk): the SDK's events and dependency check, and
  // the engine's custom-event service.
  AnalyticsService& analytics() { return *analytics_; }
  FrameHooks hooks;
  // The collider that stands for the player right now (the walking body or the driven car);
  // set by the game, used when a script says the player touches a trigger.
  std::function<Collider*()> playerBody;

  // Runs one frame of `dt` seconds of unscaled time.
  void frame(double dt);

  // Objects. New objects go into the active scene; under a parent they join its scene.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  void destroy(GameObject* object);
  void dontDestroyOnLoad(GameObject* object);
  Scene& activeScene() { return *active_; }
  Scene& keepAliveScene() { return keepAlive_; }
  // First object active in the hierarchy with this tag, in the order the objects took it (for
  // loaded content: scene order, as the loader tags each object as it makes it); nullptr if none.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // First object with this name, in scene order (active scene first, then the keep-alive set).
  GameObject* findByName(std::string_view name, bool includeInactive) const;
  // True when `a` comes before `b` in scene order: the active scene, then the keep-alive set,
  // each depth first, a parent before its children.
  bool comesBefore(const GameObject& a, const GameObject& b) const;
  template <class F>
  void forEachObject(F&& fn) {
    for (auto* s : {active_.get(), &keepAlive_})
      for (std::size_t i = 0; i < s->roots_.size(); ++i) s->roots_[i]->visit(fn);
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    forEachObject([&](GameObject& o) {
      if (found || (!includeInactive && !o.activeInHierarchy())) return;
      found = o.getComponent<T>();
    });
    return found;
  }

  // The platform's app pause and resume notices, sent to every behaviour.
  void sendApplicationPause(bool paused);
  // A collider touches / leaves a trigger: both sides are told.
  void reportTriggerEnter(Collider& trigger, Collider& other);
  void reportTriggerExit(Collider& trigger, Collider& other);
  void reportCollision(Collider& a, Collider& b);
  // True while a whole scene (or the engine) is torn down: nobody is told of contacts ending.
  bool unloading() const { return unloading_ > 0; }
  // One side only: `o` hears that `other` left it (the other side is switching off).
  void tellTriggerExit(GameObject& o, Collider& other);

  // While a build scope is open, new objects and components stay dormant; content binds
  // their fields first and then wakes the whole tree with `activateTree`.
  struct BuildScope {
    explicit BuildScope(Engine& e) : e_(e) { ++e_.building_; }
    ~BuildScope() { --e_.building_; }
    Engine& e_;
  };
  bool building() const { return building_ > 0; }
  void activateTree(GameObject& root);
  void setBuildTarget(Scene* s) { buildTarget_ = s; }

  // Internal hooks used by objects and components.
  void onComponentAttached(Component& c);
  void onTagChanged(GameObject& o, const std::string& oldTag);
  void onNameChanged(GameObject& o, const std::string& oldName);
  void onStructureChanged() { structureDirty_ = true; }
  void onHierarchyActiveChanged(GameObject& o, bool nowActive);
  void onEnabledChanged(Component& c);
  void replaceActiveScene(std::unique_ptr<Scene> next);
  void forgetObject(GameObject& o);
  // A scene whose build failed: its objects leave the indexes before it is freed.
  void discardUnbuiltScene(Scene& s);

 private:
  void rebuildUpdateList();
  void runStarts();
  void applyStructuralChanges();
  void removeDestroyed(Scene& s);
  void tearDown(GameObject& o);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void showStoreNotices();

  Log log_;
  std::shared_ptr<SettingsStore> settings_;
  Clock clock_;
  const Culture* culture_;
  Application app_;
  Random random_;
  AudioState audio_;
  TimeState time_;
  ComponentTable components_;
  InvokeQueue invokes_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<PhysicsWorld2D> physics2d_;
  std::unique_ptr<PhysicsWorld> physics_;
  InputState input_;
  Screen screen_;
  std::unique_ptr<Toast> toast_;
  std::deque<std::string> storeNotices_;  // what the settings store has to tell the player, in turn
  // After log_: its worker threads may write the log until it joins them.
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<Scene> active_;
  Scene keepAlive_{"DontDestroyOnLoad"};
  // The carriers of a tag active in the hierarchy, by when each took the tag (`tagOrder_`), so a
  // lookup never walks past inactive ones and removing one costs no shifting of the rest.
  using TagCarriers = std::map<std::uint64_t, GameObject*>;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TagCarriers, NameHash, std::equal_to<>> tags_;
  std::uint64_t nextTagOrder_ = 1;
  // Every indexed object by name; duplicates in no particular order (a lookup ranks them).
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> names_;
  void indexNewObject(GameObject& o);
  void indexTag(GameObject& o);
  void indexTagActivity(GameObject& o);
  void unindexTag(GameObject& o, const std::string& tag);
  void unindexName(GameObject& o, const std::string& name);
  bool inSearchedScenes(const GameObject& o) const { return o.scene() == active_.get() || o.scene() == &keepAlive_; }
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> toStart_;
  std::vector<GameObject*> destroyQueue_;
  bool structureDirty_ = true;
  int building_ = 0;
  int unloading_ = 0;
  Scene* buildTarget_ = nullptr;
  Engine* previous_;
};

// Process-wide state the game keeps in statics (task flags, instance pointers) back to its
// values at registration. The one reset point for tests; pair it with a fresh Engine.
void resetProcessState();

// Short forms for game code.
inline Engine& engine() { return Engine::current(); }

}  // namespace hd
