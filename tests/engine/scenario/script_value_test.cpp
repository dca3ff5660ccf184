/*
 * Checks the path from script words to engine values and the rules for comparing them. Words are
 * lexed, parsed into an Expectation holding a literal and a tolerance, and literalValue then turns
 * the literal into a Value with the help of a running Engine. valuesMatch and describeValue are
 * tested on Values built by hand, so a failure there does not point at the parser. The slot kind
 * passed along selects special handling for colours and yaw angles.
 */
#include "engine/scenario/script_value.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_lexer.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd {
namespace {

// Hands over the whole token range, from 0 to tokens.size(), so the text must hold the value and
// its optional tolerance and no leading command words.
Expectation expectation(const std::string& words) {
  auto tokens = lexLine(words).tokens;
  return parseExpectation(tokens, 0, tokens.size());
}

TEST(ScriptValue, LiteralsReadAsWritten) {
  struct Case {
    const char* words;
    ScriptLiteral::Kind kind;
    const char* describe;
  };
  // The last column is what describe() must print, which is not always the input: 2.50 loses its
  // trailing zero and 1e3 is written out as 1000. A tolerance given after ~ is printed again.
  const Case cases[] = {
      {"true", ScriptLiteral::Kind::Bool, "true"},
      {"-3", ScriptLiteral::Kind::Number, "-3"},
      {"2.50", ScriptLiteral::Kind::Number, "2.5"},
      {"1e3", ScriptLiteral::Kind::Number, "1000"},
      {"-102.297 6.202013 250.932", ScriptLiteral::Kind::Numbers, "-102.297 6.202013 250.932"},
      {"1 0 0 0.5 ~ 0.01", ScriptLiteral::Kind::Numbers, "1 0 0 0.5 ~ 0.01"},
      {"\"Well Done\"", ScriptLiteral::Kind::Text, "\"Well Done\""},
      {"none", ScriptLiteral::Kind::None, "none"},
      {"@Car", ScriptLiteral::Kind::ObjectName, "@Car"},
      {"green", ScriptLiteral::Kind::Name, "green"},
      {"3 ~ 0.5", ScriptLiteral::Kind::Number, "3 ~ 0.5"},
  };
  for (const Case& c : cases) {
    Expectation e = expectation(c.words);
    EXPECT_EQ(e.value.kind, c.kind) << c.words;
    EXPECT_EQ(e.describe(), c.describe);
  }
  // The spelling decides, not the value: 3 is integral and 3.0 is not. Without a ~ part, tol()
  // falls back to 1e-4.
  EXPECT_TRUE(expectation("3").value.integral);
  EXPECT_FALSE(expectation("3.0").value.integral);
  EXPECT_DOUBLE_EQ(expectation("3").tol(), 1e-4);
}

TEST(ScriptValue, NumbersHaveOneStrictSpelling) {
  for (const char* good : {"0", "-1", "+2", "3.25", ".5", "5.", "1e-3", "2E+2"})
    EXPECT_TRUE(parseNumber(good).has_value()) << good;
  // A bare strtod call would not pass this list: it reads 0x10, inf and nan, and it stops quietly
  // at the comma in 1,5 and the letter in 3s. 1e999 is well formed but too large for a double.
  for (const char* bad : {"", "-", ".", "1e", "0x10", "inf", "nan", "1,5", "3s", "1e999"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
  EXPECT_EQ(parseInteger("-42"), -42);
  EXPECT_FALSE(parseInteger("4.0").has_value());
}

TEST(ScriptValue, ComparisonRules) {
  // Builds a list of one-character texts, so "abc" becomes "a", "b", "c".
  auto chars = [](const char* s) {
    ValueList out;
    for (const char* p = s; *p; ++p) out.emplace_back(std::string(1, *p));
    return Value(out);
  };
  const double tol = 1e-4;
  struct Case {
    const char* what;
    Value expected;
    Value actual;
    double tolerance;
    SlotKind kind;
    bool equal;
  };
  // Yaw is compared around the circle: 0 and 359.99995 are 0.00005 apart, inside 1e-4, and 10
  // matches 370 and -350 because they differ by a full turn. A plain slot keeps 10 and 370 apart.
  // Vectors and colours are checked per component, so an axis that is off by 0.5 fails a tolerance
  // of 0.4 even when the others are exact.
  const Case cases[] = {
      {"whole numbers", Value(3), Value(std::int64_t{3}), tol, SlotKind::Plain, true},
      {"float inside 1e-4", Value(3), Value(3.00005f), tol, SlotKind::Plain, true},
      {"float outside 1e-4", Value(3), Value(3.001), tol, SlotKind::Plain, false},
      {"float inside ~ 0.01", Value(3), Value(3.001), 0.01, SlotKind::Plain, true},
      {"a number is not a flag", Value(1), Value(true), tol, SlotKind::Plain, false},
      {"flags", Value(false), Value(false), tol, SlotKind::Plain, true},
      {"a flag is not a number", Value(true), Value(1), tol, SlotKind::Plain, false},
      {"yaw across zero", Value(0), Value(359.99995), tol, SlotKind::Yaw, true},
      {"yaw one turn on", Value(10), Value(370.0), tol, SlotKind::Yaw, true},
      {"yaw negative", Value(10), Value(-350.0), tol, SlotKind::Yaw, true},
      {"yaw half a turn", Value(10), Value(190.0), tol, SlotKind::Yaw, false},
      {"plain numbers are not angles", Value(10), Value(370.0), tol, SlotKind::Plain, false},
      {"texts", Value("Well Done"), Value("Well Done"), tol, SlotKind::Plain, true},
      {"texts are exact", Value("Well Done"), Value("Well done"), tol, SlotKind::Plain, false},
      {"a character list spells a text", Value("abc"), chars("abc"), tol, SlotKind::Plain, true},
      {"none is an empty value", Value(), Value(), tol, SlotKind::Plain, true},
      {"none is an empty component reference", Value(), Value(static_cast<Component*>(nullptr)), tol,
       SlotKind::Plain, true},
      {"none is not false", Value(), Value(false), tol, SlotKind::Plain, false},
      {"positions per axis", Value(Vec3(1, 2, 3)), Value(Vec3(1.00005f, 2, 2.99995f)), tol, SlotKind::Plain, true},
      {"positions outside", Value(Vec3(1, 2, 3)), Value(Vec3(1, 2, 3.5f)), 0.4, SlotKind::Plain, false},
      {"a position from a list", Value(Vec3(1, 2, 3)), Value(ValueList{1, 2, 3}), tol, SlotKind::Plain, true},
      {"colours per channel", Value(ValueList{1.0, 0.0, 0.0, 1.0}), Value(ValueList{1.0, 0.0, 0.004, 1.0}), 0.005,
       SlotKind::Colour, true},
      {"colours of another size", Value(ValueList{1.0, 0.0, 0.0, 1.0}), Value(ValueList{1.0, 0.0, 0.0}), tol,
       SlotKind::Colour, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(valuesMatch(c.expected, c.actual, c.tolerance, c.kind), c.equal) << c.what;
}

TEST(ScriptValue, MessagesShowValuesReadably) {
  // 0.1f widened to double is about 0.10000000149, so floats must be printed with few enough
  // digits to hide that.
  EXPECT_EQ(describeValue(Value(0.1f)), "0.1");
  EXPECT_EQ(describeValue(Value(250.932f)), "250.932");
  EXPECT_EQ(describeValue(Value(3.0)), "3");
  EXPECT_EQ(describeValue(Value(Vec3(-102.297f, 6.202013f, 250.932f))), "-102.297 6.202013 250.932");
  EXPECT_EQ(describeValue(Value("say \"hi\"")), R"("say \"hi\"")");
  EXPECT_EQ(describeValue(Value(ValueList{1.0, 0.0, 0.0, 1.0}), SlotKind::Colour), "1 0 0 1");
  // The same kind of list is printed with brackets and commas here, but as bare numbers in a
  // colour slot.
  EXPECT_EQ(describeValue(Value(ValueList{1, 2})), "[1, 2]");
  EXPECT_EQ(describeValue(Value()), "none");
}

TEST(ScriptValue, LiteralsBecomeValuesInTheRunningGame) {
  EngineConfig cfg;
  cfg.echoLogToStderr = false;
  Engine engine(cfg);
  hd::installEngineModules(engine);
  GameObject* car = engine.createObject("Car");
  car->setActive(false);  // `@name` finds inactive objects too
  auto literal = [](const char* words) { return expectation(words).value; };

  EXPECT_EQ(literalValue(literal("@Car"), engine, SlotKind::Plain).object(), car);
  EXPECT_THROW(literalValue(literal("@Bus"), engine, SlotKind::Plain), ScriptError);
  // The integral flag of the literal carries through: 3 gives an int Value, 3.5 a float.
  EXPECT_TRUE(literalValue(literal("3"), engine, SlotKind::Plain).isInt());
  EXPECT_TRUE(literalValue(literal("3.5"), engine, SlotKind::Plain).isFloat());
  EXPECT_TRUE(literalValue(literal("1 2 3"), engine, SlotKind::Plain).isVec3());

  Value green = literalValue(literal("green"), engine, SlotKind::Colour);
  EXPECT_TRUE(valuesMatch(green, Value(ValueList{0.0, 1.0, 0.0, 1.0}), 1e-4, SlotKind::Colour));
  // The alpha byte 80 is 128 / 255, about 0.502, which misses 0.5 by 0.002. That is why this check
  // allows 0.01 and not 1e-4.
  Value hex = literalValue(literal("\"#ff000080\""), engine, SlotKind::Colour);
  EXPECT_TRUE(valuesMatch(hex, Value(ValueList{1.0, 0.0, 0.0, 0.5}), 0.01, SlotKind::Colour));
  EXPECT_THROW(literalValue(literal("greenish"), engine, SlotKind::Colour), ScriptError);
  EXPECT_THROW(literalValue(literal("true"), engine, SlotKind::Colour), ScriptError);
  // A bare word is a colour name; for anything else a text needs its quotes.
  EXPECT_THROW(literalValue(literal("Ann"), engine, SlotKind::Plain), ScriptError);
}

}  // namespace
}  // namespace hd
