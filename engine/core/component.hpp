#pragma once
// Base of everything attached to a scene object. Lifecycle order, owned by the engine:
//   awake (once, when the object is first active in the hierarchy)
//   onEnable / onDisable (every change of "active and enabled")
//   start (once, before the first update)   update / lateUpdate (each frame while active and enabled)
//   onTriggerEnter/Exit, onCollisionEnter (3D), onTriggerEnter2D/Exit2D, onCollisionEnter2D (2D),
//   onApplicationPause(bool)   onDestroy (once, at the end of the frame it was destroyed in)
#include <cstdint>
#include <string>

namespace hd {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct TypeInfo;

struct ComponentHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 never names a live component
  bool operator==(const ComponentHandle&) const = default;
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Active in the hierarchy and enabled: the condition for update and onEnable.
  bool isActiveAndEnabled() const;
  ComponentHandle handle() const { return handle_; }
  const TypeInfo& typeInfo() const;
  // Looks a handle up; nullptr once the component is gone.
  static Component* fromHandle(ComponentHandle h);

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(Collider&) {}
  // 2D contacts (engine/physics2d), told to the behaviours of both objects after the step.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void onApplicationPause(bool) {}
  virtual void onDestroy() {}

 protected:
  // Components that have per-frame work say so; the frame loop skips the rest.
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentTable;
  GameObject* owner_ = nullptr;
  ComponentHandle handle_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  bool ownerActive_ = false;  // the owner's activeInHierarchy, kept here so the frame loop need not reach the owner
  // Due its update this frame: started, enabled and on an active object.
  bool updatable() const { return started_ && live_ && enabled_ && ownerActive_; }
};

}  // namespace hd
