#pragma once
// A dynamically typed value: what reflection reads and writes, what content and
// scenario scripts pass to fields and operations.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace hd {

class GameObject;
class Component;

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec3,
                               GameObject*, Component*, ValueList>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(std::int64_t{i}) {}
  Value(std::int64_t i) : v(i) {}
  Value(float f) : v(double{f}) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Vec3 p) : v(p) {}
  Value(GameObject* o) : v(o) {}
  Value(Component* c) : v(c) {}
  Value(ValueList l) : v(std::move(l)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(v); }
  bool isFloat() const { return std::holds_alternative<double>(v); }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isText() const { return std::holds_alternative<std::string>(v); }
  bool isVec3() const { return std::holds_alternative<Vec3>(v); }
  bool isObject() const { return std::holds_alternative<GameObject*>(v); }
  bool isComponent() const { return std::holds_alternative<Component*>(v); }
  bool isList() const { return std::holds_alternative<ValueList>(v); }

  double number() const { return isInt() ? double(std::get<std::int64_t>(v)) : std::get<double>(v); }
  const std::string& text() const { return std::get<std::string>(v); }
  const ValueList& list() const { return std::get<ValueList>(v); }
  // The object a value names: an object itself, or the object a component sits on.
  GameObject* object() const;

  // Human-readable form for messages ("true", "3", "\"text\"", "1 2 3", "@Name", "none").
  std::string describe() const;
};

}  // namespace hd
