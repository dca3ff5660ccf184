/*
 * Maintains a tree in which each object owns its components and children, while a scene's root
 * list owns the objects without a parent. Links to parent, scene and owner are plain pointers, so
 * a move has to update them along with the ownership. Whether an object is active through all its
 * ancestors is cached on it and copied to its components; a change runs down the tree and the
 * engine is told of each object that flips.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>
#include <utility>
#include <atomic>

#include "engine/core/engine.hpp"
#include "engine/core/field_traits.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"

namespace hd {

namespace {
std::uint64_t nextObjectId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Component* findComponentMatching(GameObject* object, bool (*matches)(Component*)) {
  if (!object) return nullptr;
  for (const auto& c : object->components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

GameObject* objectOf(Component* c) { return c ? c->gameObject() : nullptr; }

// Only records the scene; putting the object into a root list or under a parent is a separate
// step.
GameObject::GameObject(std::string name, Scene* scene)
    : id_(nextObjectId()), name_(std::move(name)), transform_(*this), scene_(scene) {}

GameObject::~GameObject() {
  // Components go first so none outlives the object it points at; children follow.
  components_.clear();
  children_.clear();
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // The engine is told after the change, so it sees the new tag on the object and needs the old
  // one passed along to find its previous index entry.
  std::string old = std::exchange(tag_, std::move(tag));
  if (Engine::exists()) engine().onTagChanged(*this, old);
}

void GameObject::setName(std::string n) {
  if (n == name_) return;
  std::string old = std::exchange(name_, std::move(n));
  if (Engine::exists()) engine().onNameChanged(*this, old);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // During a build only the object's own flag changes; the cached state waits until the tree is
  // woken.
  if (Engine::exists() && engine().building()) return;
  refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  // An object waiting to be destroyed counts as inactive whatever its flags say, and so do its
  // children.
  bool now = parentActive && activeSelf_ && !pendingDestroy_;
  if (now != activeInHierarchy_) {
    setActiveInHierarchy(now);
    engine().onHierarchyActiveChanged(*this, now);
  }
  // Going by index stays valid if a notice above adds children, where an iterator might not.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setActiveInHierarchy(bool on) {
  activeInHierarchy_ = on;
  // Components hold their own copy of the flag, so changing it elsewhere would leave them stale.
  for (const auto& c : components_) c->ownerActive_ = on;
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name_ == childName) return c.get();
  return nullptr;
}

// Hands ownership to the caller, and dropping the result destroys the object. Its `parent_` is
// unchanged here; setParent updates it.
std::unique_ptr<GameObject> GameObject::detach(GameObject* c) {
  auto it = std::find_if(children_.begin(), children_.end(), [c](const auto& p) { return p.get() == c; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPlacement) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the move, while the transform still resolves against the old parent.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  // Keeps the object alive between leaving one owner's list and joining the other's.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->detach(this);
  } else {
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& p) { return p.get() == this; });
    if (it == roots.end()) return;
    self = std::move(*it);
    roots.erase(it);
  }
  parent_ = newParent;
  transform_.markStale();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    // Each object stores its scene, so the whole subtree is updated. An object that becomes a root
    // stays in its current scene.
    visit([&](GameObject& o) { o.scene_ = newParent->scene_; });
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorldPlacement) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  engine().onStructureChanged();
  // The new parent may be inactive, which turns this subtree off even though its own flags are
  // unchanged.
  if (!engine().building()) refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The links are set before the engine hears of the component, so it can already reach its owner.
  raw->owner_ = this;
  raw->ownerActive_ = activeInHierarchy_;
  components_.push_back(std::move(c));
  engine().onComponentAttached(*raw);
  return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::global().find(typeName);
  if (!wanted) return nullptr;
  // isA also accepts derived types, so a base type's name finds them. An unregistered name gives
  // nullptr, just like a missing component.
  for (const auto& c : components_)
    if (c->typeInfo().isA(*wanted)) return c.get();
  return nullptr;
}

// Defined here because deleting the roots needs GameObject to be complete.
Scene::~Scene() = default;

GameObject* Scene::findRoot(const std::string& n) const {
  for (const auto& r : roots_)
    if (r->name() == n) return r.get();
  return nullptr;
}

}  // namespace hd
