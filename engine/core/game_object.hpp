#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, transform and
// components. Objects belong to a scene (or to the keep-alive set); nothing frees them by hand:
// `destroy` marks them and the engine removes them at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace hd {

class Scene;

class GameObject {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;
  // Set by the keep-alive marker: the object (a root) survives scene loads.
  bool keepAlive() const { return keepAlive_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  GameObject* findChild(std::string_view childName) const;
  // Moves this object under `newParent` (nullptr: a root of its scene), keeping its world placement.
  void setParent(GameObject* newParent, bool keepWorldPlacement = true);
  Scene* scene() const { return scene_; }
  // "Root/Child/Grandchild", for messages and content references.
  std::string path() const;
  bool isDestroyed() const { return pendingDestroy_; }

  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (!includeInactive && !ch->activeInHierarchy()) continue;
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // By registered class name ("Text", "Level_Manager"), parents of the class included.
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls fn on every object of this subtree, depth first, this one first.
  template <class F>
  void visit(F&& fn) {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
  }

 private:
  friend class Engine;
  friend class Scene;
  Component* attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy(bool parentActive);
  void setActiveInHierarchy(bool on);
  std::unique_ptr<GameObject> detach(GameObject* child);

  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the scene activates it
  bool keepAlive_ = false;
  bool pendingDestroy_ = false;
  std::uint64_t tagOrder_ = 0;  // when it took its tag, for the engine's tag index
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hd
