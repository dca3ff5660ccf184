/*
 * Walks a parsed path from its root to a Target. The root gives either an object or a slot over a
 * static or field; when more follows, that slot is read once to find the object to go on from, and
 * then steps, component and member are applied in that order. Slots are closures over raw pointers
 * that read again on each get, so one must not outlive the engine, object or component it was
 * built on. References read from reflected fields and statics are first checked against what the
 * loaded scenes still hold.
 */
#include "engine/scenario/path_resolver.hpp"

#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/widget_bridge.hpp"

namespace hd {

namespace {

constexpr const char* kObjectMembers = "active, activeInHierarchy, tag, name, position, yaw, childCount";

std::string listNames(const std::vector<std::string>& names) {
  std::string out;
  std::size_t shown = 0;
  for (const auto& n : names) {
    // Tested before a name is added, so twelve names are listed in full and a thirteenth turns
    // into the dots.
    if (shown == 12) return out + ", ...";
    out += (shown++ ? ", " : "") + n;
  }
  return out.empty() ? "none" : out;
}

std::string fieldsOf(const TypeInfo& t) {
  std::vector<std::string> names;
  // The class's own names come before its parents', so the cap in listNames cuts inherited names
  // first.
  for (const TypeInfo* p = &t; p; p = p->parent) {
    for (const auto& f : p->fields) names.push_back(f.name);
    for (const auto& s : p->statics) names.push_back(s.name);
  }
  return listNames(names);
}

std::string childrenOf(const GameObject& o) {
  std::vector<std::string> names;
  for (const auto& c : o.children()) names.push_back(c->name());
  return listNames(names);
}

std::string describeObject(const GameObject& o) { return "@" + o.path(); }

// Searches nested lists as well. It lets dropDestroyed skip the walk over every object in the
// scenes when a value holds no reference at all.
bool holdsReference(const Value& v) {
  if (v.isObject() || v.isComponent()) return true;
  if (!v.isList()) return false;
  for (const Value& e : v.list())
    if (holdsReference(e)) return true;
  return false;
}

// The addresses of every object and component in the loaded scenes.
std::unordered_set<const void*> liveAddresses(Engine& e) {
  std::unordered_set<const void*> live;
  e.forEachObject([&](GameObject& o) {
    live.insert(&o);
    for (const auto& c : o.components()) live.insert(c.get());
  });
  return live;
}

// Only compares addresses, so a dangling pointer is not dereferenced. Destroyed entries of a list
// become none instead of being removed, which keeps the other entries at their index.
Value withoutDestroyed(const Value& v, const std::unordered_set<const void*>& live) {
  if (v.isObject()) return live.count(std::get<GameObject*>(v.v)) ? v : Value();
  if (v.isComponent()) return live.count(std::get<Component*>(v.v)) ? v : Value();
  if (!v.isList()) return v;
  ValueList out;
  for (const Value& e : v.list()) out.push_back(withoutDestroyed(e, live));
  return Value(std::move(out));
}

// A field or static may still hold the address of something destroyed since; that reads as
// none, as the game's own null checks see it, and is never followed.
Value dropDestroyed(Engine& e, Value v) {
  if (!holdsReference(v)) return v;
  return withoutDestroyed(v, liveAddresses(e));
}

Slot fieldSlot(Engine& e, Component& c, const FieldInfo& f) {
  Engine* engine = &e;
  Component* comp = &c;
  const FieldInfo* field = &f;
  Slot s;
  // Reading filters out destroyed references; writing hands the value to the field as it is and
  // returns the field's own message.
  s.get = [engine, comp, field] { return dropDestroyed(*engine, field->get(*comp)); };
  s.set = [comp, field](const Value& v) { return field->set(*comp, v); };
  return s;
}

// An entry of a list field; writing it writes the whole list back.
Slot elementSlot(Slot list, std::size_t index, const std::string& where) {
  // This first read only rejects a non-list or a bad index while the path is being resolved. The
  // closures below fetch the list again, since it may change before they are called.
  Value whole = list.get();
  if (!whole.isList()) throw ScriptError(fmt::format("{} is not a list, so [{}] does not apply", where, index));
  if (index >= whole.list().size())
    throw ScriptError(fmt::format("{} has {} entries; [{}] is past the end", where, whole.list().size(), index));
  Slot s;
  s.get = [get = list.get, index] {
    Value v = get();
    // If the list has shrunk or is no longer a list, the entry reads as none.
    return v.isList() && index < v.list().size() ? v.list()[index] : Value();
  };
  // A read-only list gives read-only entries: the setter stays empty.
  if (list.set) {
    s.set = [get = list.get, set = list.set, index](const Value& v) {
      // The list is fetched at the moment of writing, so entries changed since the slot was made
      // are kept. It comes through the filtering getter, so entries that refer to something
      // destroyed are written back as none.
      Value all = get();
      if (!all.isList() || index >= all.list().size()) return std::string("the list has changed size");
      ValueList copy = all.list();
      copy[index] = v;
      return set(Value(std::move(copy)));
    };
  }
  return s;
}

}  // namespace

GameObject* Target::asObject() const {
  if (object) return object;
  if (component) return component->gameObject();
  if (slot) return slot->get().object();
  return nullptr;
}

const TypeInfo& findClass(std::string_view name) {
  if (const TypeInfo* t = TypeRegistry::global().find(name)) return *t;
  throw ScriptError(fmt::format("no class is registered as '{}'", name));
}

Component* liveInstance(Engine& engine, const TypeInfo& type) {
  for (const auto& s : type.statics) {
    // Only statics listed on this very class and declared with exactly its type count; one typed
    // as a base or derived class is passed over.
    if (s.type.kind != FieldKind::Component || s.type.component != type.cppType) continue;
    // A static still pointing at a destroyed instance reads as none here, and the search goes on
    // to the scenes.
    Value v = dropDestroyed(engine, s.get());
    if (v.isComponent()) return std::get<Component*>(v.v);
  }
  Component* active = nullptr;
  Component* any = nullptr;
  engine.forEachObject([&](GameObject& o) {
    // Returning only skips the current object, so once an active instance is found the rest of the
    // walk falls through here.
    if (active || o.isDestroyed()) return;
    for (const auto& c : o.components()) {
      if (!c->typeInfo().isA(type)) continue;
      // Remembers the first match of any kind, used when no match sits on an active object. Only
      // the object's state is tested: a disabled component on an active object still counts as
      // active.
      if (!any) any = c.get();
      if (o.activeInHierarchy()) {
        active = c.get();
        return;
      }
    }
  });
  return active ? active : any;
}

Component& requireLiveInstance(Engine& engine, const TypeInfo& type) {
  if (Component* c = liveInstance(engine, type)) return *c;
  std::string scene = engine.scenes().activeSceneName();
  throw ScriptError(fmt::format("no {} is in the loaded scenes (active scene: {})", type.name,
                                scene.empty() ? "none" : scene));
}

// The closures keep the object's address, so the slot is valid only while the object lives.
// Members left without a setter, activeInHierarchy and childCount, are read-only.
std::optional<Slot> objectMember(GameObject& object, std::string_view member) {
  GameObject* o = &object;
  Slot s;
  if (member == "active") {
    s.get = [o] { return Value(o->activeSelf()); };
    s.set = [o](const Value& v) {
      if (!v.isBool()) return "expected true or false, got " + v.describe();
      o->setActive(std::get<bool>(v.v));
      return std::string();
    };
  } else if (member == "activeInHierarchy") {
    s.get = [o] { return Value(o->activeInHierarchy()); };
  } else if (member == "tag" || member == "name") {
    bool tag = member == "tag";
    s.get = [o, tag] { return Value(tag ? o->tag() : o->name()); };
    s.set = [o, tag](const Value& v) {
      if (!v.isText()) return "expected a text, got " + v.describe();
      tag ? o->setTag(v.text()) : o->setName(v.text());
      return std::string();
    };
  } else if (member == "position") {
    s.get = [o] { return Value(o->transform().position()); };
    s.set = [o](const Value& v) {
      Vec3 p{};
      std::string err = FieldTraits<Vec3>::fromValue(v, p);
      // A value that does not convert leaves the position untouched.
      if (err.empty()) o->transform().setPosition(p);
      return err;
    };
  } else if (member == "yaw") {
    // The kind travels with the slot, so observe can pass it on when it converts, compares and
    // describes the value.
    s.kind = SlotKind::Yaw;
    s.get = [o] { return Value(double(wrapDegrees(o->transform().eulerAngles().y))); };
    s.set = [o](const Value& v) {
      if (!v.isNumber()) return "expected a number, got " + v.describe();
      // Reads the current angles first, so that only the one around y is replaced and x and z are
      // kept.
      Vec3 e = o->transform().eulerAngles();
      o->transform().setEulerAngles(Vec3(e.x, float(v.number()), e.z));
      return std::string();
    };
  } else if (member == "childCount") {
    s.get = [o] { return Value(std::int64_t(o->childCount())); };
  } else {
    return std::nullopt;
  }
  return s;
}

std::optional<Slot> componentMember(Engine& engine, Component& component, std::string_view member) {
  if (const FieldInfo* f = component.typeInfo().findField(member)) {
    Slot s = fieldSlot(engine, component, *f);
    // Colours are reflected as four numbers; they also compare with names and "#hex".
    if (f->type.kind == FieldKind::List && f->type.element == FieldKind::Float) s.kind = SlotKind::Colour;
    return s;
  }
  // Reached only when reflection knows no such field, so a reflected field hides a widget member
  // of the same name.
  if (auto special = widgetMember(component, member)) return special;
  if (member == "enabled") {  // for components whose class was never registered
    Component* c = &component;
    Slot s;
    s.get = [c] { return Value(c->enabled()); };
    s.set = [c](const Value& v) {
      if (!v.isBool()) return "expected true or false, got " + v.describe();
      c->setEnabled(std::get<bool>(v.v));
      return std::string();
    };
    return s;
  }
  return std::nullopt;
}

// Returns a Target with one of its three parts filled: the object, the component or the slot. The
// local object is null as long as the path has only led to a slot.
Target resolvePath(Engine& engine, const ScriptPath& path) {
  Target t;
  GameObject* object = nullptr;
  Component* remembered = nullptr;  // a component a field held, for a member that follows
  std::string where;                // the part resolved so far, for messages

  if (path.root == ScriptPath::Root::ObjectName) {
    object = engine.findByName(path.objectName, true);
    if (!object) throw ScriptError(fmt::format("no object is named '{}'", path.objectName));
    where = "@" + path.objectName;
  } else {
    const TypeInfo& type = findClass(path.className);
    where = path.className + "." + path.field;
    // Tested before statics and fields, so a class's own member called gameObject is not reached
    // through this root.
    if (path.field == "gameObject") {
      object = requireLiveInstance(engine, type).gameObject();
    } else if (const StaticInfo* st = type.findStatic(path.field)) {
      Slot s;
      // A static needs no live instance, unlike the field case below. Its setter is copied as it
      // is, so an empty one keeps the slot read-only.
      s.get = [&engine, get = st->get] { return dropDestroyed(engine, get()); };
      s.set = st->set;
      t.slot = std::move(s);
    } else if (type.findField(path.field)) {
      t.slot = componentMember(engine, requireLiveInstance(engine, type), path.field);
    } else {
      // Members every component has or only the widget's own interface offers
      // (`VehicleController.enabled`, `Animator.Walking`), read on the live instance.
      Component* live = liveInstance(engine, type);
      if (live) t.slot = componentMember(engine, *live, path.field);
      if (!t.slot)
        throw ScriptError(fmt::format("{} has no field '{}' (fields: {})", type.name, path.field, fieldsOf(type)));
    }
    if (path.index) {
      if (object) throw ScriptError(fmt::format("{} is an object, not a list", where));
      // The entry's closures hold their own copies of the list's getter and setter, so replacing
      // the slot that supplied them does no harm.
      t.slot = elementSlot(*t.slot, *path.index, where);
      where += fmt::format("[{}]", *path.index);
    }
  }

  bool more = !path.steps.empty() || !path.component.empty() || !path.member.empty();
  // The path ends at its root. A slot is returned without being read here, so a reference stays a
  // value that the caller can read again or write.
  if (!more) {
    t.object = object;
    return t;
  }
  if (!object) {
    // The reference is followed once, at this point. Whatever is resolved further on stays bound
    // to the object found now, even if the field is later pointed elsewhere.
    Value v = t.slot->get();
    if (v.isComponent()) remembered = std::get<Component*>(v.v);
    object = v.object();
    if (!object) {
      // An empty reference gets its own message, apart from a value such as a number that could
      // not name an object.
      if (v.isNone() || v.isObject() || v.isComponent())
        throw ScriptError(fmt::format("{} is none (an empty reference)", where));
      throw ScriptError(fmt::format("{} is {}, not an object", where, describeValue(v)));
    }
    // The slot has served its purpose. Left in place, it would make observe read the reference
    // itself, since observe looks at the slot before the component and the object.
    t.slot.reset();
  }

  for (const PathStep& step : path.steps) {
    // A step leads to another object, to which the component held by the field no longer belongs.
    remembered = nullptr;
    switch (step.kind) {
      case PathStep::Kind::Child: {
        GameObject* next = object->findChild(step.name);
        if (!next)
          throw ScriptError(fmt::format("step '/{}' does not resolve: {} has no child '{}' (children: {})", step.name,
                                        describeObject(*object), step.name, childrenOf(*object)));
        object = next;
        where += "/" + step.name;
        break;
      }
      case PathStep::Kind::ChildIndex: {
        GameObject* next = object->child(step.index);
        if (!next)
          throw ScriptError(fmt::format("step '/#{}' does not resolve: {} has {} children", step.index,
                                        describeObject(*object), object->childCount()));
        object = next;
        where += fmt::format("/#{}", step.index);
        break;
      }
      case PathStep::Kind::Parent:
        if (!object->parent())
          throw ScriptError(fmt::format("step '^' does not resolve: {} has no parent", describeObject(*object)));
        object = object->parent();
        where += "^";
        break;
    }
  }

  Component* component = nullptr;
  if (!path.component.empty()) {
    // A reference to a component (`Class.list[2]:AudioSource`) means that component, not the
    // first of its kind on the same object.
    const TypeInfo* wanted = TypeRegistry::global().find(path.component);
    // The remembered component also qualifies when its class derives from the one named. In any
    // other case the object is asked for a component by that name.
    if (remembered && wanted && remembered->typeInfo().isA(*wanted)) component = remembered;
    else component = object->getComponent(path.component);
    if (!component) {
      // Tells a name that no class is registered under from a known class that this object lacks.
      if (!TypeRegistry::global().find(path.component))
        throw ScriptError(fmt::format("step ':{}' does not resolve: no component class is registered as '{}'",
                                      path.component, path.component));
      std::vector<std::string> names;
      for (const auto& c : object->components()) names.push_back(c->typeInfo().name);
      throw ScriptError(fmt::format("step ':{}' does not resolve: {} has no {} (components: {})", path.component,
                                    describeObject(*object), path.component, listNames(names)));
    }
  }

  if (path.member.empty()) {
    if (component) t.component = component;
    else t.object = object;
    return t;
  }
  if (component) {
    // With a component named, only its own members are tried; object members such as tag are not.
    t.slot = componentMember(engine, *component, path.member);
    if (!t.slot)
      throw ScriptError(fmt::format("step '.{}' does not resolve: {} has no member '{}' (fields: {})", path.member,
                                    component->typeInfo().name, path.member, fieldsOf(component->typeInfo())));
    return t;
  }
  // Object members win over those of the remembered component: after a field holding a component,
  // '.name' gives the object's name even if the component has a field called name. Only names the
  // object does not know go on to the component.
  t.slot = objectMember(*object, path.member);
  if (!t.slot && remembered) t.slot = componentMember(engine, *remembered, path.member);
  if (!t.slot)
    throw ScriptError(fmt::format("step '.{}' does not resolve: objects have {}; for a component's member name it "
                                  "first ({}:Text.text)",
                                  path.member, kObjectMembers, where));
  return t;
}

}  // namespace hd
