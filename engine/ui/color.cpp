/*
 * Converts colours between text and the reflected Value form. Text goes through Color::parse,
 * which tries the names and then hex pairs; numbers are taken as they are, without clamping.
 * FieldTraits<Color>::fromValue returns an empty string on success and a message on failure, in
 * which case `out` is left unchanged.
 */
#include "engine/ui/color.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hd {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The casts to unsigned char are needed because std::isspace and std::tolower are undefined for
// negative values other than EOF, which a non-ASCII byte can be where char is signed.
std::string lowerTrimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
  const std::string s = lowerTrimmed(text);
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named names[] = {
      {"white", white()}, {"black", black()},     {"red", red()},   {"green", green()},
      {"blue", blue()},   {"yellow", yellow()},   {"cyan", cyan()}, {"magenta", magenta()},
      {"gray", gray()},   {"grey", grey()},       {"clear", clear()},
  };
  for (const Named& n : names)
    if (s == n.name) return n.color;
  // Only these two lengths pass, so after the '#' the digits come in whole pairs and s[i + 1]
  // below stays in range.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channel[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // In "#ff8800" the middle pair gives 8 * 16 + 8 = 136, and 136 / 255 is about 0.533.
    channel[k] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::string Color::toHex() const {
  static const char digits[] = "0123456789abcdef";
  std::string out = "#";
  for (float c : {r, g, b, a}) {
    // Clamping keeps the byte in 0..255 and so both digit indexes in 0..15. A channel of 0.5 gives
    // 127.5, which rounds to 128 and is written "80".
    int byte = int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    out += digits[byte / 16];
    out += digits[byte % 16];
  }
  return out;
}

Value FieldTraits<Color>::toValue(const Color& c) {
  return Value(ValueList{Value(double(c.r)), Value(double(c.g)), Value(double(c.b)), Value(double(c.a))});
}

std::string FieldTraits<Color>::fromValue(const Value& v, Color& out) {
  if (v.isText()) {
    if (auto c = Color::parse(v.text())) {
      out = *c;
      return {};
    }
    return "expected a colour name or #rrggbb[aa], got " + v.describe();
  }
  if (v.isVec3()) {  // three numbers read as a vector: an opaque colour
    const Vec3& p = std::get<Vec3>(v.v);
    out = Color{p.x, p.y, p.z, 1.0f};
    return {};
  }
  if (v.isList() && (v.list().size() == 3 || v.list().size() == 4) &&
      std::all_of(v.list().begin(), v.list().end(), [](const Value& x) { return x.isNumber(); })) {
    const ValueList& l = v.list();
    out = Color{float(l[0].number()), float(l[1].number()), float(l[2].number()), l.size() == 4 ? float(l[3].number()) : 1.0f};
    return {};
  }
  return "expected a colour (four numbers, a name or #rrggbb[aa]), got " + v.describe();
}

}  // namespace hd
