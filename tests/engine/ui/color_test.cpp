/*
 * Checks how text and script values become colours and how colours are written back. Color::parse
 * gives an empty optional for text it refuses, while FieldTraits reports through a string that is
 * empty on success and holds a message on refusal. Vec2 uses the same FieldTraits calls, so its
 * conversion is checked here as well.
 */
#include "engine/ui/color.hpp"

#include <gtest/gtest.h>

namespace hd {
namespace {

TEST(ColorTest, ParsesNamesAndHexOrRefuses) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Names ignore case and surrounding spaces; hex needs the # and six or eight digits. The fourth
  // pair is alpha: in #00FF0080 the 80 is 128, hence 128/255.
  const Case cases[] = {
      {"white", Color::white()},
      {"Yellow", Color::yellow()},
      {"  grey ", Color::gray()},
      {"GRAY", Color::gray()},
      {"clear", Color{0, 0, 0, 0}},
      {"#ff0000", Color::red()},
      {"#00FF0080", Color{0, 1, 0, 128 / 255.0f}},
      {"#000000", Color::black()},
      {"#fff", std::nullopt},
      {"ff0000", std::nullopt},
      {"#ff00zz", std::nullopt},
      {"#ff00000", std::nullopt},
      {"purple", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ColorTest, HexRoundTrips) {
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  auto back = Color::parse(c.toHex());
  ASSERT_TRUE(back);
  // Hex stores a channel in eight bits, so a value may come back off by as much as one step of
  // 1/255.
  EXPECT_NEAR(back->r, c.r, 1.0 / 255);
  EXPECT_NEAR(back->a, c.a, 1.0 / 255);
}

TEST(ColorTest, ValueFormIsFourNumbersAndReadsNamesToo) {
  Color out;
  EXPECT_EQ(FieldTraits<Color>::fromValue(FieldTraits<Color>::toValue(Color::cyan()), out), "");
  EXPECT_EQ(out, Color::cyan());
  EXPECT_EQ(FieldTraits<Color>::fromValue(Value(ValueList{0.5, 0, 1}), out), "");
  EXPECT_EQ(out, (Color{0.5f, 0, 1, 1})) << "three numbers are opaque";
  EXPECT_EQ(FieldTraits<Color>::fromValue(Value("magenta"), out), "");
  EXPECT_EQ(out, Color::magenta());

  const Color before = out;
  // Four kinds of refusal: an unknown name, a bare number, too few numbers, and a list of the
  // right length with text in it.
  for (const Value& bad : {Value("nope"), Value(3), Value(ValueList{1, 2}), Value(ValueList{1, "x", 0, 1})}) {
    EXPECT_NE(FieldTraits<Color>::fromValue(bad, out), "") << bad.describe();
    EXPECT_EQ(out, before) << "a refused value leaves the colour alone";
  }
}

TEST(Vec2TraitsTest, TwoNumbersOnly) {
  Vec2 out{0.0f};
  EXPECT_EQ(FieldTraits<Vec2>::fromValue(Value(ValueList{1, 2.5}), out), "");
  EXPECT_EQ(out, Vec2(1, 2.5f));
  EXPECT_NE(FieldTraits<Vec2>::fromValue(Value(ValueList{1, 2, 3}), out), "");
  EXPECT_NE(FieldTraits<Vec2>::fromValue(Value(1), out), "");
  // The two values are compared through their describe() text.
  EXPECT_EQ(FieldTraits<Vec2>::toValue(Vec2(3, 4)).describe(), Value(ValueList{3.0, 4.0}).describe());
}

}  // namespace
}  // namespace hd
