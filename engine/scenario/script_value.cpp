/*
 * Handles the values of a script, from their words to the comparison with the engine's state.
 * parseLiteral, parseExpectation and parseArgument work on tokens alone and need no engine, so
 * they can run before the scenario starts. literalValue later turns a literal into an engine
 * Value, with the slot's kind deciding how names and groups of numbers are read. valuesMatch then
 * compares such a value with the actual one, and the describe functions write both sides for
 * messages.
 */
#include "engine/scenario/script_value.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_path.hpp"
#include "engine/scenario/widget_bridge.hpp"

namespace hd {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional fraction and exponent; sets `integral` when there is neither.
bool numberSyntax(std::string_view s, bool& integral) {
  // Checks the form by hand because strtod alone would also take "inf", "nan" and hexadecimal.
  // Digits before and after the point are counted together, so `5.` and `.5` pass but a lone `.`
  // does not, and an exponent needs at least one digit. `1e3` is not integral, although its value
  // is whole.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++digits;
  integral = true;
  if (i < s.size() && s[i] == '.') {
    integral = false;
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    integral = false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && digit(s[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

// Only for words that passed isNumberWord, since the result of parseNumber is used without a
// check.
ScriptLiteral numberLiteral(std::string_view s) {
  ScriptLiteral l;
  l.kind = ScriptLiteral::Kind::Number;
  numberSyntax(s, l.integral);
  l.number = *parseNumber(s);
  return l;
}

// The call to parseNumber also rules out numbers of the right form that are too large for a
// double, such as `1e999`.
bool isNumberWord(const Token& t) {
  bool integral = false;
  return t.kind == Token::Kind::Word && numberSyntax(t.text, integral) && parseNumber(t.text);
}

// The order of the tests matters: `true`, `false` and `none` are identifiers too and would become
// names if isIdentifier came first. Any other identifier is accepted as a Name here; whether it is
// a colour is only found out in literalValue.
ScriptLiteral singleLiteral(const Token& t) {
  ScriptLiteral l;
  if (t.kind == Token::Kind::Text) {
    l.kind = ScriptLiteral::Kind::Text;
    l.text = t.text;
    return l;
  }
  const std::string& w = t.text;
  if (w == "true" || w == "false") {
    l.kind = ScriptLiteral::Kind::Bool;
    l.flag = w == "true";
  } else if (w == "none") {
    l.kind = ScriptLiteral::Kind::None;
  } else if (isNumberWord(t)) {
    l = numberLiteral(w);
  } else if (w.size() > 1 && w[0] == '@') {
    l.kind = ScriptLiteral::Kind::ObjectName;
    l.text = w.substr(1);
  } else if (isIdentifier(w)) {
    l.kind = ScriptLiteral::Kind::Name;
    l.text = w;
  } else {
    throw ScriptError(fmt::format("column {}: '{}' is not a value (true, false, a number, a quoted text, none, "
                                  "@name or a colour name)",
                                  t.column, w));
  }
  return l;
}

// The shorter way round the circle: for 350 and 10 the plain difference is 340, and the smaller of
// 340 and 20 is 20.
double angleDifference(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The numbers of a position or colour: a vector, or a list of numbers.
std::optional<std::vector<double>> numbersOf(const Value& v) {
  if (v.isVec3()) {
    const Vec3& p = std::get<Vec3>(v.v);
    return std::vector<double>{p.x, p.y, p.z};
  }
  // One element that is not a number makes the whole list unusable; it is not skipped.
  if (!v.isList()) return std::nullopt;
  std::vector<double> out;
  for (const Value& e : v.list()) {
    if (!e.isNumber()) return std::nullopt;
    out.push_back(e.number());
  }
  return out;
}

// A character list reads as the text it spells.
std::optional<std::string> textOf(const Value& v) {
  if (v.isText()) return v.text();
  // An empty list does not count as an empty text, so it never equals "".
  if (!v.isList() || v.list().empty()) return std::nullopt;
  std::string out;
  for (const Value& e : v.list()) {
    if (!e.isText() || e.text().size() != 1) return std::nullopt;
    out += e.text();
  }
  return out;
}

}  // namespace

std::optional<double> parseNumber(std::string_view s) {
  bool integral = false;
  if (!numberSyntax(s, integral)) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise.
  std::string copy(s);
  char* end = nullptr;
  double d = std::strtod(copy.c_str(), &end);
  // Refuses a number that was read only in part, as `1.5` would be under a C locale with a decimal
  // comma, and one that overflowed to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// The limit of 18 characters, sign included, keeps strtoll from overflowing: eighteen nines are
// still below the int64 maximum of about 9.22e18. `5.` and `1e3` are no integers here.
std::optional<std::int64_t> parseInteger(std::string_view s) {
  bool integral = false;
  if (!numberSyntax(s, integral) || !integral || s.size() > 18) return std::nullopt;
  return std::strtoll(std::string(s).c_str(), nullptr, 10);
}

// Whole numbers are written out in full, so 86400000 does not turn into 8.64e+07. Others get seven
// significant digits, which hides the noise of a float: 0.1f reads as 0.1. The limit of 1e15 also
// keeps the cast to int64 in range.
std::string describeNumber(double d) {
  if (std::floor(d) == d && std::fabs(d) < 1e15) return fmt::format("{}", std::int64_t(d));
  return fmt::format("{:.7g}", d);
}

// Writes the value back in the script's own notation, so a message shows it much as the author
// typed it.
std::string ScriptLiteral::describe() const {
  switch (kind) {
    case Kind::Bool: return flag ? "true" : "false";
    case Kind::Number: return describeNumber(number);
    case Kind::Numbers: {
      std::string out;
      for (double d : numbers) out += (out.empty() ? "" : " ") + describeNumber(d);
      return out;
    }
    case Kind::Text: return quoteText(text);
    case Kind::None: return "none";
    case Kind::ObjectName: return "@" + text;
    case Kind::Name: return text;
  }
  return "?";
}

std::string Expectation::describe() const {
  std::string out = value.describe();
  if (tolerance) out += " ~ " + describeNumber(*tolerance);
  return out;
}

// Reads the tokens from `begin` up to but not including `end`. A single token may be any kind of
// value; several must all be numbers, and exactly three or four of them.
ScriptLiteral parseLiteral(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
  if (begin >= end) throw ScriptError("a value is missing at the end of the line");
  if (end - begin == 1) return singleLiteral(tokens[begin]);
  ScriptLiteral l;
  l.kind = ScriptLiteral::Kind::Numbers;
  for (std::size_t i = begin; i < end; ++i) {
    if (!isNumberWord(tokens[i]))
      throw ScriptError(fmt::format("column {}: {} is not a number; a value of several words is three numbers "
                                    "(a position) or four (a colour)",
                                    tokens[i].column, quoteToken(tokens[i])));
    l.numbers.push_back(*parseNumber(tokens[i].text));
  }
  if (l.numbers.size() != 3 && l.numbers.size() != 4)
    throw ScriptError(fmt::format("column {}: {} numbers; a value is one number, three (a position) or four "
                                  "(a colour)",
                                  tokens[begin].column, l.numbers.size()));
  return l;
}

// Looks for `~` first and cuts the tolerance off before the value is parsed. With `expect A.b 0 1
// 0 ~ 0.1` the `~` is token 5 of 7, so the tolerance is 0.1, `end` becomes 5 and tokens 2 to 4
// form the position.
Expectation parseExpectation(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
  Expectation e;
  for (std::size_t i = begin; i < end; ++i) {
    if (!tokens[i].isWord("~")) continue;
    // The position is tested first, so a `~` at the very end is refused before the token after it
    // is read.
    if (i + 2 != end || !isNumberWord(tokens[i + 1]))
      throw ScriptError(fmt::format("column {}: '~' takes one number, the tolerance, at the end", tokens[i].column));
    double tol = *parseNumber(tokens[i + 1].text);
    if (tol < 0) throw ScriptError(fmt::format("column {}: a tolerance cannot be negative", tokens[i + 1].column));
    e.tolerance = tol;
    end = i;
    break;
  }
  e.value = parseLiteral(tokens, begin, end);
  // Names are let through because a colour name is compared by its numbers.
  if (e.tolerance && e.value.kind != ScriptLiteral::Kind::Number && e.value.kind != ScriptLiteral::Kind::Numbers &&
      e.value.kind != ScriptLiteral::Kind::Name)
    throw ScriptError("a tolerance applies only to numbers, positions and colours");
  return e;
}

// Narrower than singleLiteral: `none`, `@name` and bare names are values elsewhere but not as
// arguments.
ScriptLiteral parseArgument(const Token& token) {
  ScriptLiteral l = singleLiteral(token);
  if (l.kind != ScriptLiteral::Kind::Number && l.kind != ScriptLiteral::Kind::Text &&
      l.kind != ScriptLiteral::Kind::Bool)
    throw ScriptError(fmt::format("column {}: an argument is a number, a quoted text, true or false, not '{}'",
                                  token.column, token.text));
  return l;
}

Value literalValue(const ScriptLiteral& l, Engine& engine, SlotKind kind) {
  // Colour slots are settled first, as they read literals differently: a name or quoted text is
  // looked up as a colour, and four numbers become a list. In any other slot four numbers or a
  // bare name are an error.
  if (kind == SlotKind::Colour) {
    if (l.kind == ScriptLiteral::Kind::Name || l.kind == ScriptLiteral::Kind::Text) {
      if (auto c = colourValue(l.text)) return Value(*c);
      throw ScriptError(fmt::format("{} is not a colour name", l.describe()));
    }
    if (l.kind == ScriptLiteral::Kind::Numbers && l.numbers.size() == 4) {
      ValueList out;
      for (double d : l.numbers) out.emplace_back(d);
      return Value(std::move(out));
    }
    throw ScriptError(fmt::format("a colour is a name such as green or four numbers r g b a, not {}", l.describe()));
  }
  switch (l.kind) {
    case ScriptLiteral::Kind::Bool: return Value(l.flag);
    case ScriptLiteral::Kind::Number:
      // A number written without point or exponent becomes an integer, so 5 and 5.0 give different
      // kinds of Value. Below 9e15, which is under 2^53, the double holds each whole number
      // exactly.
      return l.integral && std::fabs(l.number) < 9e15 ? Value(std::int64_t(l.number)) : Value(l.number);
    case ScriptLiteral::Kind::Numbers:
      if (l.numbers.size() == 3) return Value(Vec3(float(l.numbers[0]), float(l.numbers[1]), float(l.numbers[2])));
      throw ScriptError("four numbers are a colour; only a colour member takes them");
    case ScriptLiteral::Kind::Text: return Value(l.text);
    case ScriptLiteral::Kind::None: return Value();
    case ScriptLiteral::Kind::ObjectName:
      // The object is looked up when this runs, not when the script is parsed, so the name must
      // exist at that moment.
      if (GameObject* o = engine.findByName(l.text, true)) return Value(o);
      throw ScriptError(fmt::format("no object is named '{}'", l.text));
    case ScriptLiteral::Kind::Name:
      throw ScriptError(fmt::format("'{}' is a colour name, but this is not a colour (texts need double quotes)",
                                    l.text));
  }
  return Value();
}

// The expected value's kind picks the rule. `tol` counts only for numbers, positions and colours,
// and a difference equal to it still matches; with 0 the numbers must be equal.
bool valuesMatch(const Value& expected, const Value& actual, double tol, SlotKind kind) {
  // The test of the kind keeps a number or a text from passing as `none`.
  if (expected.isNone()) return actual.object() == nullptr && (actual.isNone() || actual.isObject() || actual.isComponent());
  if (expected.isBool()) return actual.isBool() && std::get<bool>(actual.v) == std::get<bool>(expected.v);
  if (expected.isNumber()) {
    if (!actual.isNumber()) return false;
    // A yaw is compared round the circle, so 359 and 1 are 2 apart and not 358.
    double diff = kind == SlotKind::Yaw ? angleDifference(actual.number(), expected.number())
                                        : std::fabs(actual.number() - expected.number());
    return diff <= tol;
  }
  if (expected.isText()) {
    auto text = textOf(actual);
    return text && *text == expected.text();
  }
  if (expected.isObject()) {
    return (actual.isObject() || actual.isComponent()) && actual.object() == expected.object();
  }
  // Positions and colours need the same count of numbers, and the tolerance applies to each number
  // on its own, not to a distance.
  auto want = numbersOf(expected);
  auto got = numbersOf(actual);
  if (!want || !got || want->size() != got->size()) return false;
  for (std::size_t i = 0; i < want->size(); ++i)
    if (std::fabs((*want)[i] - (*got)[i]) > tol) return false;
  return true;
}

// The order decides how a list reads: four numbers in a colour slot appear bare, as a script
// writes them, a list of single characters as a quoted text, and any other list in brackets.
std::string describeValue(const Value& v, SlotKind kind) {
  if (v.isNumber()) return describeNumber(v.number());
  if (v.isText()) return quoteText(v.text());
  if (auto numbers = numbersOf(v); numbers && (v.isVec3() || kind == SlotKind::Colour)) {
    std::string out;
    for (double d : *numbers) out += (out.empty() ? "" : " ") + describeNumber(d);
    return out;
  }
  if (v.isList()) {
    if (auto text = textOf(v)) return quoteText(*text);
    std::string out = "[";
    for (std::size_t i = 0; i < v.list().size(); ++i) out += (i ? ", " : "") + describeValue(v.list()[i]);
    return out + "]";
  }
  if (v.isComponent()) {
    Component* c = std::get<Component*>(v.v);
    // Uses the path notation, as in `@Wheel:Image`; a null component or one without an object
    // reads as none.
    return c && c->gameObject() ? "@" + c->gameObject()->name() + ":" + c->typeInfo().name : "none";
  }
  return v.describe();
}

}  // namespace hd
