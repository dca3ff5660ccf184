/*
 * Reduces a dynamic value to the scene object it refers to, or to text for messages. Null object
 * and component pointers are checked before use and come out as null or "none".
 */
#include "engine/core/value.hpp"

#include <fmt/format.h>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace hd {

// Text is not looked up as an object name; it gives null, like the other kinds.
GameObject* Value::object() const {
  if (isObject()) return std::get<GameObject*>(v);
  if (isComponent()) {
    Component* c = std::get<Component*>(v);
    return c ? c->gameObject() : nullptr;
  }
  return nullptr;
}

std::string Value::describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    // Six significant digits: 3.0 prints as "3", just like the integer, and 1234567.0 as
    // "1.23457e+06".
    std::string operator()(double d) const { return fmt::format("{:g}", d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Vec3& p) const { return fmt::format("{:g} {:g} {:g}", p.x, p.y, p.z); }
    std::string operator()(GameObject* o) const { return o ? "@" + o->name() : "none"; }
    std::string operator()(Component* c) const { return c && c->gameObject() ? "@" + c->gameObject()->name() : "none"; }
    std::string operator()(const ValueList& l) const {
      std::string out = "[";
      // Nested lists recurse through describe, giving "[1, [2, 3]]"; an empty list gives "[]".
      for (std::size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + l[i].describe();
      return out + "]";
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace hd
