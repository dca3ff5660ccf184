#pragma once
// The engine context: the services, the scenes and the frame loop. One Engine is current at a
// time; `Engine::current()` reaches it. A fresh engine plus `resetProcessState()` is the one
// reset point for tests and scenario scripts.
//
// Frame order: platform events and input -> physics step (the front end's hook, then the
// modules' physics: the 3D world, then the 2D world's fixed steps, each step's contacts
// delivered right after it) -> start of new behaviours, then update of every behaviour in scene
// order -> due delayed calls (due-time order, ties in scheduling order) -> the modules' delivery
// (the ads SDK's callbacks: loads, ad events, rewards, the pause and resume notices of
// full-screen ads) -> routines resumed -> the modules' after-routine stage (tweens stepped) ->
// late update -> the modules' after-late stage (store notices shown) -> render -> structural
// changes (destroyed objects removed, scene loads carried out).
//
// Services beyond the core (ads, analytics, physics, tweens, toast) are modules
// (engine_module.hpp) reached by type: `engine().service<AdsService>()`. The full set is
// installed by engine/modules/engine_modules.hpp; a bare Engine runs scenes without them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component_table.hpp"
#include "engine/core/engine_module.hpp"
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
class Component;
class GameObject;
class SettingsStore;
class Resources;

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
  // The player's controls this frame (engine/input), written by the front end or a script.
  InputState& input() { return input_; }
  Screen& screen() { return screen_; }
  FrameHooks hooks;

  // Modules: one per type. `install` takes ownership; hooks run in installation order and the
  // modules go in reverse order, after the scenes are torn down (their objects still use them).
  template <class T>
  T& install(std::unique_ptr<T> module) {
    T& ref = *module;
    addModule(std::type_index(typeid(T)), std::move(module));
    return ref;
  }
  // The installed module of this type; throws std::logic_error naming it when there is none.
  template <class T>
  T& service() {
    return static_cast<T&>(moduleOf(std::type_index(typeid(T))));
  }
  template <class T>
  bool hasService() const {
    return modulesByType_.count(std::type_index(typeid(T))) > 0;
  }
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
  // Calls `fn` on each live component of `o` while `o` is active, each call guarded (a throw is
  // logged); the contact reports of the physics module (engine/physics/contacts.hpp) use it.
  void tellComponents(GameObject* o, const std::function<void(Component&)>& fn);
  // True while a whole scene (or the engine) is torn down: nobody is told of contacts ending.
  bool unloading() const { return unloading_ > 0; }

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
  void addModule(std::type_index type, std::unique_ptr<EngineModule> module);
  EngineModule& moduleOf(std::type_index type);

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
  InputState input_;
  Screen screen_;
  // After log_: a module's worker threads (analytics) may write the log until it joins them.
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unordered_map<std::type_index, EngineModule*> modulesByType_;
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
