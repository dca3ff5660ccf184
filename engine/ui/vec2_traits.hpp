#pragma once
// Reflection form of a 2D vector (anchors, pivots, sizes of widgets): a list of two numbers.
#include <string>

#include "engine/core/field_traits.hpp"
#include "engine/core/math.hpp"

namespace hd {

template <>
struct FieldTraits<Vec2> {
  static FieldType type() { return {FieldKind::List, FieldKind::Float}; }
  static Value toValue(const Vec2& p) { return Value(ValueList{Value(double(p.x)), Value(double(p.y))}); }
  static std::string fromValue(const Value& v, Vec2& out) {
    if (v.isList() && v.list().size() == 2 && v.list()[0].isNumber() && v.list()[1].isNumber()) {
      out = Vec2(float(v.list()[0].number()), float(v.list()[1].number()));
      return {};
    }
    return "expected two numbers, got " + v.describe();
  }
};

}  // namespace hd
