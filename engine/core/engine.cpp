/*
 * Runs the frame loop and owns the scene objects, their name and tag indexes and the component
 * lifecycle. New objects are indexed at once but stay asleep during a build; activateTree wakes
 * them later. Activity changes lead to awake, onEnable and a place in toStart_, which the next
 * runStarts empties. Destruction is queued during the frame and carried out at its end by
 * applyStructuralChanges, so the update lists, which hold raw pointers, can be walked without
 * their objects being freed. Hooks run through guarded, which logs a standard exception and lets
 * the frame go on.
 */
#include "engine/core/engine.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/resources.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd {

namespace {
// Engines nest: a new one becomes current and puts the former one back when destroyed, so they
// must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

// Exceptions not derived from std::exception pass through to the caller.
template <class F>
void guarded(Log& log, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& ex) {
    log.error(std::string(what) + " failed: " + ex.what());
  }
}
}  // namespace

Engine::Engine(EngineConfig config)
    : settings_(std::move(config.settings)),
      culture_(&Culture::invariantDefault()),
      app_(log_),
      random_(config.seed),
      invokes_(log_),
      routines_(time_, log_),
      scenes_(*this),
      resources_(std::make_unique<Resources>(*this)),
      active_(std::make_unique<Scene>("")),
      previous_(g_current) {
  log_.setEchoToStderr(config.echoLogToStderr);
  if (settings_) settings_->setLog(log_);
  else settings_ = SettingsStore::inMemory(log_);
  g_current = this;
}

Engine::~Engine() {
  // Unload as a scene change would, so every onDisable/onDestroy runs while services exist.
  ++unloading_;
  for (auto& r : active_->roots_) tearDown(*r);
  for (auto& r : keepAlive_.roots_) tearDown(*r);
  routines_.clear();
  // Objects are freed before the modules and before g_current is put back, since component
  // destructors still take their handles out of the component table.
  active_.reset();
  keepAlive_.roots_.clear();
  // The map holds plain pointers into modules_, so it is emptied first; the modules then go in
  // reverse order of installation.
  modulesByType_.clear();
  while (!modules_.empty()) modules_.pop_back();
  // A store that outlives this engine (kept across a restart) must not log into it.
  static Log orphanLog;
  settings_->setLog(orphanLog);
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void resetProcessState() { TypeRegistry::global().resetStatics(); }

// ---- frame loop ----

void Engine::frame(double dt) {
  time_.unscaledDeltaTime = dt;
  // Scaled and unscaled time drift apart: with dt 0.02 and timeScale 0.5, time gains 0.01 and
  // unscaledTime 0.02.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;
  if (clock_.scripted()) clock_.advance(dt);

  if (hooks.pollEvents) hooks.pollEvents();
  if (hooks.physicsStep) hooks.physicsStep(time_.deltaTime);
  for (auto& m : modules_) m->stepPhysics(time_.deltaTime);
  // Rebuilt before the starts, so a component attached by a start or update hook is not in the
  // lists until the next frame.
  if (structureDirty_) rebuildUpdateList();
  runStarts();
  // updatable() is asked just before the call because an earlier update may have disabled this
  // component or deactivated its object.
  for (Component* c : updateList_)
    if (c->updatable()) guarded(log_, "update", [c] { c->update(); });
  invokes_.dispatch(time_.time);
  for (auto& m : modules_) m->afterDelayedCalls();
  routines_.resumeDue();
  for (auto& m : modules_) m->afterRoutines();
  for (Component* c : lateList_)
    if (c->updatable()) guarded(log_, "lateUpdate", [c] { c->lateUpdate(); });
  for (auto& m : modules_) m->afterLateUpdate();
  if (hooks.render) hooks.render();
  // Must stay last: objects are freed here, and the loops above hold raw pointers to their
  // components.
  applyStructuralChanges();
}

void Engine::rebuildUpdateList() {
  updateList_.clear();
  lateList_.clear();
  forEachObject([this](GameObject& o) {
    for (const auto& c : o.components_) {
      // Disabled and inactive components are listed too, so switching them on needs no rebuild;
      // the frame loop filters them.
      if (c->wantsUpdate_) updateList_.push_back(c.get());
      if (c->wantsLateUpdate_) lateList_.push_back(c.get());
    }
  });
  structureDirty_ = false;
}

void Engine::runStarts() {
  std::vector<Component*> batch;
  // Swapping the list out lets start() enable further components; they join the new toStart_ and
  // wait for the next frame.
  batch.swap(toStart_);
  for (Component* c : batch) {
    // A component that is no longer live is dropped, as enableComponent queues it again. Disabling
    // and re-enabling before the first start can queue it twice; started_ makes the second entry a
    // no-op.
    if (c->started_ || !c->live_ || !c->isActiveAndEnabled()) {
      if (!c->started_ && c->live_) toStart_.push_back(c);  // wait until it is active again
      continue;
    }
    c->started_ = true;
    guarded(log_, "start", [c] { c->start(); });
  }
}

void Engine::applyStructuralChanges() {
  if (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* o : queue) {
      // Skip objects already freed with a destroyed ancestor earlier in this pass.
      bool ancestorQueued = false;
      for (GameObject* p = o->parent_; p; p = p->parent_)
        if (p->pendingDestroy_) ancestorQueued = true;
      if (ancestorQueued) continue;
      // Hooks run while the object is still attached to its parent or scene, and its memory is
      // released afterwards.
      tearDown(*o);
      Scene* s = o->scene_;
      if (o->parent_) {
        o->parent_->detach(o).reset();
      } else {
        auto& roots = s->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [o](const auto& p) { return p.get() == o; });
        if (it != roots.end()) roots.erase(it);
      }
    }
    structureDirty_ = true;
  }
  // Scene changes wait until the destroy pass is over, so the queue is dealt with against the old
  // scene.
  if (scenes_.hasPendingLoad()) scenes_.applyPending();
}

// ---- objects ----

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  if (parent) {
    auto obj = std::make_unique<GameObject>(std::move(name), parent->scene_);
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    indexNewObject(*raw);
    structureDirty_ = true;
    // During a build the object stays inactive, so no hook sees a half-built tree; activateTree
    // does this step later.
    if (!building()) raw->refreshActiveInHierarchy(parent->activeInHierarchy_);
    return raw;
  }
  // New roots go to the scene under construction if a build has set one, otherwise to the active
  // scene.
  Scene* target = building() && buildTarget_ ? buildTarget_ : active_.get();
  auto obj = std::make_unique<GameObject>(std::move(name), target);
  GameObject* raw = obj.get();
  target->roots_.push_back(std::move(obj));
  indexNewObject(*raw);
  structureDirty_ = true;
  if (!building()) raw->refreshActiveInHierarchy(true);
  return raw;
}

void Engine::destroy(GameObject* object) {
  if (!object || object->pendingDestroy_) return;
  // The flag makes repeated requests harmless to the queue, and the object remains in place until
  // the end of the frame.
  object->pendingDestroy_ = true;
  destroyQueue_.push_back(object);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // the marker keeps the whole root alive
  if (object->keepAlive_) return;
  object->keepAlive_ = true;
  if (object->scene_ == &keepAlive_) return;
  auto& roots = object->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [object](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  // Ownership is taken out before the entry is erased, since erasing it with the object inside
  // would free the whole tree.
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  // Descendants carry their own scene pointer, which scene ordering and the removal of roots rely
  // on, so the whole tree is updated.
  owned->visit([this](GameObject& o) { o.scene_ = &keepAlive_; });
  keepAlive_.roots_.push_back(std::move(owned));
  structureDirty_ = true;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  auto it = tags_.find(tag);
  // Inactive objects are kept out of this index. A tag whose last carrier left can keep an empty
  // entry, hence the second test.
  return it == tags_.end() || it->second.empty() ? nullptr : it->second.begin()->second;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tags_.find(tag);
  if (it == tags_.end()) return out;
  out.reserve(it->second.size());
  for (const auto& [order, o] : it->second) out.push_back(o);
  return out;
}

namespace {
// Where an object stands in scene order: its scene (0 the active one, 1 the keep-alive set),
// then its index among the roots, then among its parent's children, down to it.
using SceneOrderKey = std::vector<std::size_t>;

template <class Children>
std::size_t indexAmong(const Children& list, const GameObject* o) {
  auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
  return std::size_t(it - list.begin());
}
}  // namespace

// Builds a path from scene to object and compares the paths number by number. The child at index 2
// under root 1 of the active scene has the key {0, 1, 2}; it follows its parent {0, 1}, a shorter
// prefix, and precedes a keep-alive root {1, 0}.
bool Engine::comesBefore(const GameObject& a, const GameObject& b) const {
  auto keyOf = [this](const GameObject& o) {
    SceneOrderKey key;
    const GameObject* x = &o;
    for (; x->parent_; x = x->parent_) key.push_back(indexAmong(x->parent_->children_, x));
    key.push_back(indexAmong(x->scene_->roots_, x));
    key.push_back(x->scene_ == active_.get() ? 0 : x->scene_ == &keepAlive_ ? 1 : 2);
    std::reverse(key.begin(), key.end());
    return key;
  };
  return keyOf(a) < keyOf(b);
}

GameObject* Engine::findByName(std::string_view name, bool includeInactive) const {
  auto it = names_.find(name);
  if (it == names_.end()) return nullptr;
  GameObject* found = nullptr;
  // Names may be shared and the list is in order of indexing, so all matches are compared to find
  // the first in scene order. Unlike the tag index, this one holds inactive objects too.
  for (GameObject* o : it->second) {
    if ((!includeInactive && !o->activeInHierarchy_) || !inSearchedScenes(*o)) continue;
    if (!found || comesBefore(*o, *found)) found = o;
  }
  return found;
}

void Engine::unindexTag(GameObject& o, const std::string& tag) {
  auto it = tags_.find(tag);
  if (it != tags_.end()) it->second.erase(o.tagOrder_);
}

void Engine::indexNewObject(GameObject& o) {
  names_[o.name_].push_back(&o);
  indexTag(o);
}

void Engine::indexTag(GameObject& o) {
  o.tagOrder_ = nextTagOrder_++;
  indexTagActivity(o);
}

void Engine::onTagChanged(GameObject& o, const std::string& oldTag) {
  // The old entry is keyed by the current tagOrder_, so it must go before indexTag assigns a new
  // number.
  unindexTag(o, oldTag);
  indexTag(o);
}

// Keeps the tag's active carriers in step with the object's activity.
void Engine::indexTagActivity(GameObject& o) {
  // tagOrder_ is left alone here, so an object that is switched off and on returns under the same
  // key.
  if (o.activeInHierarchy_) tags_[o.tag_].emplace(o.tagOrder_, &o);
  else unindexTag(o, o.tag_);
}

void Engine::unindexName(GameObject& o, const std::string& name) {
  auto it = names_.find(name);
  if (it == names_.end()) return;
  std::erase(it->second, &o);
  if (it->second.empty()) names_.erase(it);
}

void Engine::onNameChanged(GameObject& o, const std::string& oldName) {
  unindexName(o, oldName);
  names_[o.name_].push_back(&o);
}

void Engine::discardUnbuiltScene(Scene& s) {
  // The indexes hold plain pointers, so a scene given up before activation must be removed from
  // them before it is freed. No lifecycle hooks run.
  for (auto& r : s.roots_) r->visit([this](GameObject& o) { forgetObject(o); });
}

void Engine::forgetObject(GameObject& o) {
  unindexTag(o, o.tag_);
  unindexName(o, o.name_);
}

// ---- lifecycle ----

void Engine::onComponentAttached(Component& c) {
  // The handle is assigned before awake, so the hook can already schedule work under it.
  c.handle_ = components_.add(&c);
  structureDirty_ = true;
  // A component attached during a build or to an inactive object is awakened later by
  // onHierarchyActiveChanged.
  if (building() || !c.owner_->activeInHierarchy_) return;
  c.awoken_ = true;
  guarded(log_, "awake", [&c] { c.awake(); });
  // Both conditions are read after awake, which may have disabled the component or deactivated its
  // object.
  if (c.enabled_ && c.owner_->activeInHierarchy_) enableComponent(c);
}

void Engine::enableComponent(Component& c) {
  if (c.live_ || c.destroyed_) return;
  // Set before the hook runs, so a nested enable request returns early and onEnable is not
  // repeated.
  c.live_ = true;
  if (!c.started_) toStart_.push_back(&c);
  guarded(log_, "onEnable", [&c] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
  // onDisable runs just for a component whose onEnable was begun, which keeps the two paired.
  if (!c.live_) return;
  c.live_ = false;
  guarded(log_, "onDisable", [&c] { c.onDisable(); });
}

void Engine::onHierarchyActiveChanged(GameObject& o, bool nowActive) {
  indexTagActivity(o);
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    // This refers to the component itself, not to its vector entry, so it stays valid when a hook
    // makes the vector grow. A component added on the way is already awake and live, and passes
    // through without repeated hooks.
    Component& c = *o.components_[i];
    if (nowActive) {
      if (!c.awoken_) {
        c.awoken_ = true;
        guarded(log_, "awake", [&c] { c.awake(); });
      }
      if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
    } else {
      disableComponent(c);
      // Deactivating the object ends its routines; disabling just the behaviour goes through
      // onEnabledChanged, which leaves them running.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stopAllOf(b->handle());
    }
  }
}

void Engine::onEnabledChanged(Component& c) {
  // During a build just the flag changes; activation reads it later.
  if (!c.owner_ || !c.owner_->activeInHierarchy_ || building()) return;
  if (c.enabled_) enableComponent(c);
  else disableComponent(c);
}

void Engine::activateTree(GameObject& root) {
  structureDirty_ = true;
  // A root has no parent to inherit from and counts as having an active one.
  root.refreshActiveInHierarchy(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

void Engine::tearDown(GameObject& o) {
  o.visit([this](GameObject& x) {
    for (auto& c : x.components_) {
      disableComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.stopAllOf(b->handle());
      // An object that was never active gets no onDestroy, because its components were never
      // awakened.
      if (c->awoken_ && !c->destroyed_) guarded(log_, "onDestroy", [&c] { c->onDestroy(); });
      // Keeps onDestroy from running twice and stops enableComponent from reviving the component.
      c->destroyed_ = true;
    }
    x.setActiveInHierarchy(false);
    forgetObject(x);
  });
  // toStart_ holds raw pointers, so these entries must go before the caller frees the objects.
  std::erase_if(toStart_, [](Component* c) { return c->destroyed_; });
  structureDirty_ = true;
}

void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
  ++unloading_;
  for (auto& r : active_->roots_) tearDown(*r);
  --unloading_;
  // Must come before the swap: it compares against the old scene, whose objects the next line
  // frees. Queued keep-alive objects stay in the queue.
  std::erase_if(destroyQueue_, [this](GameObject* o) { return o->scene_ == active_.get(); });
  active_ = std::move(next);
  // A copy: waking a root may move roots to the keep-alive set.
  std::vector<GameObject*> roots;
  // Moving a root to the other set moves its owning pointer, not the object, so these addresses
  // stay good.
  for (auto& r : active_->roots_) roots.push_back(r.get());
  // The new scene is already the active one here, so roots created by awake hooks join it.
  for (GameObject* r : roots) activateTree(*r);
  structureDirty_ = true;
}

// ---- notices and contacts ----

void Engine::sendApplicationPause(bool paused) {
  // Handles are gathered before any hook runs, so hooks may add objects freely, and a component
  // that has gone by its turn is looked up as null and skipped.
  std::vector<ComponentHandle> targets;
  forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy_) return;
    for (auto& c : o.components_) targets.push_back(c->handle_);
  });
  for (ComponentHandle h : targets)
    if (Component* c = components_.get(h)) guarded(log_, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Engine::tellComponents(GameObject* o, const std::function<void(Component&)>& fn) {
  if (!o) return;
  std::vector<ComponentHandle> hs;
  for (const auto& c : o->components()) hs.push_back(c->handle());
  // Activity is tested per component, since an earlier callback may have deactivated the object;
  // the rest are then not told.
  for (ComponentHandle h : hs)
    if (Component* c = Component::fromHandle(h); c && c->gameObject()->activeInHierarchy()) guarded(log_, "contact", [&] { fn(*c); });
}

// ---- modules ----

namespace {
// The module's class as written in code ("hd::PhysicsWorld"), for the messages below.
std::string readableName(std::type_index type) {
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : type.name();
  // The demangler allocates its result with malloc, so it is released with free; on failure the
  // pointer is null, which free accepts.
  std::free(plain);
  return name;
}
}  // namespace

void Engine::addModule(std::type_index type, std::unique_ptr<EngineModule> module) {
  // Checked before anything is stored, so a refused module leaves the installed one in place.
  if (modulesByType_.count(type)) throw std::logic_error("module installed twice: " + readableName(type));
  modulesByType_[type] = module.get();
  modules_.push_back(std::move(module));
}

EngineModule& Engine::moduleOf(std::type_index type) {
  auto it = modulesByType_.find(type);
  if (it == modulesByType_.end())
    throw std::logic_error("no such engine module installed: " + readableName(type));
  return *it->second;
}

}  // namespace hd
