#pragma once
// Values as a scenario writes them (`true`, `3.5`, `-102 6.2 250.9`, `"text"`, `none`,
// `@name`, `green`) with an optional `~ TOL`; how they compare with what reflection reads,
// and how either is shown in a failure message. Used by the parser and the checks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/scenario/script_lexer.hpp"

namespace hd {

class Engine;

struct ScriptLiteral {
  enum class Kind { Bool, Number, Numbers, Text, None, ObjectName, Name };
  Kind kind = Kind::None;
  bool flag = false;
  double number = 0;
  bool integral = false;          // a Number written without a fraction or exponent
  std::vector<double> numbers;    // Numbers: three (a position) or four (a colour)
  std::string text;               // Text; ObjectName without the '@'; Name (a colour name)
  std::string describe() const;   // as a script would write it
};

struct Expectation {
  ScriptLiteral value;
  std::optional<double> tolerance;
  static constexpr double defaultTolerance = 1e-4;
  double tol() const { return tolerance.value_or(defaultTolerance); }
  std::string describe() const;
};

// How the value behind a path compares: as is, as an angle (modulo 360), or as a colour
// (a name, a "#hex" text, or r g b a).
enum class SlotKind { Plain, Yaw, Colour };

// Strict number syntax: optional sign, digits with an optional fraction and exponent.
std::optional<double> parseNumber(std::string_view s);
std::optional<std::int64_t> parseInteger(std::string_view s);

// tokens[begin, end) as a VALUE with an optional trailing `~ TOL`. Throws ScriptError.
Expectation parseExpectation(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);
// tokens[begin, end) as a VALUE without a tolerance, for `set`.
ScriptLiteral parseLiteral(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);
// One `call` argument: a number, a quoted text, true or false.
ScriptLiteral parseArgument(const Token& token);

// The literal as a reflection value; `@name` looks the object up and a colour name is read
// as r g b a (both throw ScriptError when they name nothing).
Value literalValue(const ScriptLiteral& literal, Engine& engine, SlotKind kind);
bool valuesMatch(const Value& expected, const Value& actual, double tolerance, SlotKind kind);
// A value as a failure message shows it.
std::string describeValue(const Value& v, SlotKind kind = SlotKind::Plain);
std::string describeNumber(double d);

}  // namespace hd
