#pragma once
// Looks a scenario path up in the running engine: the live instance of a class, its fields
// and statics, children, parents, components and members. Every command that names a path
// goes through here; a step that does not resolve throws ScriptError naming that step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/scenario/script_path.hpp"
#include "engine/scenario/script_value.hpp"

namespace hd {

class Component;
class Engine;
class GameObject;
struct TypeInfo;

// A value behind a path, read fresh each time (`until` polls it).
struct Slot {
  std::function<Value()> get;
  std::function<std::string(const Value&)> set;  // empty when read-only; returns "" or what was wrong
  SlotKind kind = SlotKind::Plain;
};

struct Target {
  GameObject* object = nullptr;    // the path names an object
  Component* component = nullptr;  // the path names a component
  std::optional<Slot> slot;        // the path names a value
  // The object the path stands for: the object itself, the component's object, or the
  // object a reference value names; nullptr for other values and empty references.
  GameObject* asObject() const;
};

Target resolvePath(Engine& engine, const ScriptPath& path);

// A registered class by its exact name; throws ScriptError when none has it.
const TypeInfo& findClass(std::string_view name);
// The one its static instance pointer names, else the first active one, else the first
// one; nullptr when the loaded scenes hold none.
Component* liveInstance(Engine& engine, const TypeInfo& type);
// liveInstance, or ScriptError saying there is none.
Component& requireLiveInstance(Engine& engine, const TypeInfo& type);

// Object members: active, activeInHierarchy, tag, name, position, yaw, childCount.
std::optional<Slot> objectMember(GameObject& object, std::string_view member);
// A component member: reflection first, then what only the widget's own interface offers.
std::optional<Slot> componentMember(Engine& engine, Component& component, std::string_view member);

}  // namespace hd
