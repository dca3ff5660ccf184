#pragma once
// An RGBA colour with components in 0..1, used by widgets, renderers and cameras. Content
// writes it as a list of four numbers, a name ("yellow") or a hex text ("#ff8800").
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_traits.hpp"
#include "engine/ui/vec2_traits.hpp"

namespace hd {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  bool operator==(const Color&) const = default;

  static constexpr Color rgba(float r, float g, float b, float a = 1) { return Color{r, g, b, a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 1, 0, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // A colour name (any case) or "#rrggbb" / "#rrggbbaa"; nullopt for anything else.
  static std::optional<Color> parse(std::string_view text);
  // "#rrggbbaa", which parse reads back (to the nearest 1/255).
  std::string toHex() const;
};

template <>
struct FieldTraits<Color> {
  static FieldType type() { return {FieldKind::List, FieldKind::Float}; }
  static Value toValue(const Color& c);
  // Four numbers (three, or a vector: opaque), a name or a hex text.
  static std::string fromValue(const Value& v, Color& out);
};

}  // namespace hd
