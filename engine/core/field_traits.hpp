/*
 * Converts between C++ fields and the engine's Value, with the conversion picked at compile time
 * from the field's type. Each FieldTraits specialisation offers the same three functions: type()
 * describes the field, toValue() wraps it, and fromValue() fills it and returns an empty string,
 * or a message when the value does not fit. A failed fromValue() returns before writing to `out`,
 * so the field keeps its old content. The vector version is built from the traits of its element
 * type.
 */
#pragma once
// How each C++ field type converts to and from a reflection Value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"

namespace hd {

// Incomplete here, so the search through an object's components is only declared below and is
// defined where GameObject is complete.
class GameObject;
class Component;

struct ReflectionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Enums and integers of every width share Int, so the kind alone does not tell a field's range.
enum class FieldKind { Bool, Int, Float, Text, Char, Vec3, Object, Component, List, Event };

struct FieldType {
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;         // for lists
  std::type_index component = typeid(void);   // for component references (or lists of them)
  // A list is judged by its element: a vector of GameObject* counts as a reference, a vector of
  // int does not.
  bool isReference() const {
    FieldKind k = kind == FieldKind::List ? element : kind;
    return k == FieldKind::Object || k == FieldKind::Component;
  }
};

const char* fieldKindName(FieldKind k);

// The first component on `object` that `matches`; nullptr if none.
Component* findComponentMatching(GameObject* object, bool (*matches)(Component*));
GameObject* objectOf(Component* c);

// Left undefined, so a field of an unsupported type fails to compile. `Enable` lets a
// specialisation cover a whole family of types.
template <class M, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static FieldType type() { return {FieldKind::Bool}; }
  static Value toValue(bool b) { return Value(b); }
  static std::string fromValue(const Value& v, bool& out) {
    if (!v.isBool()) return "expected true or false, got " + v.describe();
    out = std::get<bool>(v.v);
    return {};
  }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>>> {
  static FieldType type() { return {FieldKind::Int}; }
  static Value toValue(I i) { return Value(std::int64_t(i)); }
  static std::string fromValue(const Value& v, I& out) {
    // Checked before the conversion: a number outside I's range would wrap, or be undefined.
    if (v.isInt()) {
      const std::int64_t i = std::get<std::int64_t>(v.v);
      if (std::in_range<I>(i)) { out = I(i); return {}; }
    } else if (v.isFloat()) {
      const double d = v.number();
      // `digits` leaves out the sign bit: int8_t has 7, giving top 128 and bottom -128, so 127.0
      // and -128.0 pass and 128.0 does not. The upper test is strict because the largest 64-bit
      // integers have no exact double, while the power of two above them does.
      const double top = std::ldexp(1.0, std::numeric_limits<I>::digits);  // just past I's largest
      const double bottom = std::is_signed_v<I> ? -top : 0.0;
      // NaN fails the comparisons, and 3.5 fails the trunc test.
      if (d >= bottom && d < top && std::trunc(d) == d) { out = I(d); return {}; }
    }
    // Only failures get here. 3.5 is reported as not whole, while 300 for a uint8_t gets the
    // message that names the range 0 to 255.
    if (!v.isNumber() || std::trunc(v.number()) != v.number()) return "expected a whole number, got " + v.describe();
    return "expected a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
           std::to_string(std::numeric_limits<I>::max()) + ", got " + v.describe();
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldType type() { return {FieldKind::Int}; }
  static Value toValue(E e) { return Value(std::int64_t(e)); }
  static std::string fromValue(const Value& v, E& out) {
    // Stricter than integer fields: a float is refused even when it is whole, such as 2.0.
    if (!v.isInt()) return "expected a whole number, got " + v.describe();
    out = E(std::get<std::int64_t>(v.v));
    return {};
  }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static FieldType type() { return {FieldKind::Float}; }
  static Value toValue(F f) { return Value(double(f)); }
  static std::string fromValue(const Value& v, F& out) {
    if (!v.isNumber()) return "expected a number, got " + v.describe();
    out = F(v.number());
    return {};
  }
};

template <>
struct FieldTraits<std::string> {
  static FieldType type() { return {FieldKind::Text}; }
  static Value toValue(const std::string& s) { return Value(s); }
  static std::string fromValue(const Value& v, std::string& out) {
    if (!v.isText()) return "expected a text, got " + v.describe();
    out = v.text();
    return {};
  }
};

template <>
struct FieldTraits<char> {
  static FieldType type() { return {FieldKind::Char}; }
  static Value toValue(char c) { return Value(std::string(1, c)); }
  static std::string fromValue(const Value& v, char& out) {
    // A char travels as a text of exactly one byte, so an empty text is refused, and so is a UTF-8
    // letter that takes two bytes.
    if (!v.isText() || v.text().size() != 1) return "expected one character, got " + v.describe();
    out = v.text()[0];
    return {};
  }
};

template <>
struct FieldTraits<Vec3> {
  static FieldType type() { return {FieldKind::Vec3}; }
  static Value toValue(const Vec3& p) { return Value(p); }
  static std::string fromValue(const Value& v, Vec3& out) {
    if (v.isVec3()) { out = std::get<Vec3>(v.v); return {}; }
    // A plain list such as [1, 2, 3] also fills the field. The size is tested first because the
    // indexing after it relies on three entries.
    if (v.isList() && v.list().size() == 3 && v.list()[0].isNumber() && v.list()[1].isNumber() && v.list()[2].isNumber()) {
      out = Vec3(float(v.list()[0].number()), float(v.list()[1].number()), float(v.list()[2].number()));
      return {};
    }
    return "expected three numbers, got " + v.describe();
  }
};

template <>
struct FieldTraits<GameObject*> {
  static FieldType type() { return {FieldKind::Object}; }
  // Null becomes an empty Value, which fromValue() turns back into null.
  static Value toValue(GameObject* o) { return o ? Value(o) : Value(); }
  static std::string fromValue(const Value& v, GameObject*& out) {
    if (v.isNone()) { out = nullptr; return {}; }
    if (v.isObject() || v.isComponent()) { out = v.object(); return {}; }
    return "expected an object, got " + v.describe();
  }
};

// A reference to a component of class C: bound from an object that carries one.
template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  // A plain function, so the non-template findComponentMatching can test for C through a pointer
  // without knowing the type.
  static bool matches(Component* c) { return dynamic_cast<C*>(c) != nullptr; }
  static FieldType type() { return {FieldKind::Component, FieldKind::Int, typeid(C)}; }
  static Value toValue(C* c) { return c ? Value(static_cast<Component*>(c)) : Value(); }
  static std::string fromValue(const Value& v, C*& out) {
    if (v.isNone()) { out = nullptr; return {}; }
    if (v.isComponent()) {
      // A value naming a component of class C binds to that very one, which matters when its
      // object carries several. Otherwise the search below takes the first match on the value's
      // object.
      if (auto* c = dynamic_cast<C*>(std::get<Component*>(v.v))) { out = c; return {}; }
    }
    GameObject* o = v.object();
    if (!o) return "expected an object, got " + v.describe();
    Component* found = findComponentMatching(o, &matches);
    if (!found) return v.describe() + " has no component of the field's type";
    // `matches` has already proved the type with dynamic_cast, so a static_cast is enough.
    out = static_cast<C*>(found);
    return {};
  }
};

template <class X>
struct FieldTraits<std::vector<X>> {
  static FieldType type() {
    FieldType e = FieldTraits<X>::type();
    return {FieldKind::List, e.kind, e.component};
  }
  static Value toValue(const std::vector<X>& xs) {
    ValueList out;
    out.reserve(xs.size());
    for (const auto& x : xs) out.push_back(FieldTraits<X>::toValue(x));
    return Value(std::move(out));
  }
  static std::string fromValue(const Value& v, std::vector<X>& out) {
    // For a vector of char, the text "abc" gives three elements; a list of one-character texts
    // works too.
    if constexpr (std::is_same_v<X, char>) {
      // A text fills a character array.
      if (v.isText()) { out.assign(v.text().begin(), v.text().end()); return {}; }
    }
    if (!v.isList()) return "expected a list, got " + v.describe();
    // Filled aside, so one bad entry leaves the whole old list in place.
    std::vector<X> tmp(v.list().size());
    for (std::size_t i = 0; i < tmp.size(); ++i) {
      // Converted into a local because an element of vector<bool> is a proxy that cannot bind to
      // bool&.
      X x{};
      std::string err = FieldTraits<X>::fromValue(v.list()[i], x);
      // Entries count from 0: a text as the second entry for a vector of int is reported as "entry
      // 1: ...".
      if (!err.empty()) return "entry " + std::to_string(i) + ": " + err;
      tmp[i] = std::move(x);
    }
    out = std::move(tmp);
    return {};
  }
};

}  // namespace hd
