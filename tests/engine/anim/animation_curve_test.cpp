/*
 * Checks a keyframed curve from its arithmetic up to its use in content. The first tests evaluate
 * cubic Hermite segments against hand-computed numbers and cover the edges: times outside the
 * keys, empty curves, infinite tangents and keys that share a time. The next ones convert a curve
 * to and from the generic field value, where a refused value must leave the old curve as it was.
 * The last builds a scene from JSON text, so the same conversion runs through a registered
 * component field and its error text comes back from the build.
 */
#include "engine/anim/animation_curve.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/content/scene_file.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Expected values worked out by hand from h00 = 2s^3-3s^2+1, h10 = s^3-2s^2+s,
// h01 = -2s^3+3s^2, h11 = s^3-s^2 with s the fraction of the segment and the tangents
// scaled by the segment's length.
TEST(AnimationCurve, EvaluatesHermiteSegmentsBetweenKeys) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // A key is time, value, in tangent, out tangent. A segment uses the out tangent of its left key
  // and the in tangent of its right key.
  const AnimationCurve flat01({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const AnimationCurve steepStart({{0, 0, 0, 2}, {2, 1, 0, 0}});
  const AnimationCurve threeKeys({{0, 0, 0, 0}, {0.5f, 0.8f, 1, 1}, {1, 1, 0, 0}});
  // The expected numbers follow from the basis functions. For the last row, time 1 of 4 gives s =
  // 0.25 and h01 = 0.15625; with flat ends that is 10 + (20 - 10) * 0.15625 = 11.5625.
  const Case cases[] = {
      {"flat tangents, middle", flat01, 0.5f, 0.5f},
      {"flat tangents, a quarter in: h01(0.25)", flat01, 0.25f, 0.15625f},
      {"flat tangents, three quarters in", flat01, 0.75f, 0.84375f},
      {"at the first key", flat01, 0, 0},
      {"at the last key", flat01, 1, 1},
      // s = 0.25 of a 2-long segment: h10 * 2 * 2 + h01 * 1 = 0.5625 + 0.15625.
      {"out tangent scaled by the segment length", steepStart, 0.5f, 0.71875f},
      // Second segment, s = 0.5: 0.5*0.8 + 0.125*0.5*1 + 0.5*1 - 0.125*0.5*0.
      {"second segment uses the middle key's out tangent", threeKeys, 0.75f, 0.9625f},
      // First segment, s = 0.5: 0.5*0.8 - 0.125*0.5*1.
      {"first segment uses the middle key's in tangent", threeKeys, 0.25f, 0.3375f},
      // Matching slopes reproduce the straight line: 2 * 0.5.
      {"a linear curve is a line", AnimationCurve::linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"ease in-out starts slowly", AnimationCurve::easeInOut(0, 10, 4, 20), 1, 11.5625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-6) << c.what;
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
  // The slopes of 5 at both ends would show at once if the curve were extended past its keys: at
  // -10 the result would be far from 3.
  const AnimationCurve curve({{0.2f, 3, 5, 5}, {0.8f, 7, 5, 5}});
  EXPECT_FLOAT_EQ(curve.evaluate(-10), 3);
  EXPECT_FLOAT_EQ(curve.evaluate(0.1f), 3);
  EXPECT_FLOAT_EQ(curve.evaluate(0.9f), 7);
  EXPECT_FLOAT_EQ(curve.evaluate(1e9f), 7);
  // NaN does not compare as before or after any key, so the result is pinned down here as the
  // first key's value.
  EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 3);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0);
  // With a single key there is no segment, so its tangents of 9 have no effect at any time.
  const AnimationCurve one({{1, 4, 9, 9}});
  for (float t : {-1.0f, 1.0f, 3.0f}) EXPECT_FLOAT_EQ(one.evaluate(t), 4) << t;
}

TEST(AnimationCurve, InfiniteTangentHoldsTheEarlierValue) {
  // Putting infinity into the Hermite sum would give infinity or NaN, so such a segment is treated
  // as a step. The value changes only when the next key's time is reached.
  const AnimationCurve stepOut({{0, 0, 0, kInf}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(stepOut.evaluate(0.99f), 0);
  EXPECT_FLOAT_EQ(stepOut.evaluate(1), 1);
  // An infinite in tangent on the right key is enough to make the step, and its sign does not
  // matter.
  const AnimationCurve stepIn({{0, 2, 0, 0}, {1, 5, -kInf, 0}});
  EXPECT_FLOAT_EQ(stepIn.evaluate(0.5f), 2);
}

TEST(AnimationCurve, KeysAreSortedAndTheLastKeyOfATimeWins) {
  // The keys arrive out of order, with two at 0.5. The sort has to be stable: the segment before
  // 0.5 ends at the first of them (0.2) and the one after starts from the second (0.7).
  AnimationCurve curve({{1, 1, 0, 0}, {0.5f, 0.2f, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.7f, 0, 0}});
  ASSERT_EQ(curve.length(), 4u);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 0.2f);  // equal times keep their given order
  EXPECT_FLOAT_EQ(curve.keys()[2].value, 0.7f);
  EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.1f);   // 0 .. 0.2, halfway
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.7f);    // the jump lands on the later key
  EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 0.85f);  // 0.7 .. 1, halfway

  // addKey() returns the index the key landed on. It goes behind the two keys already at 0.5,
  // after the one at 0, hence 3, and now decides the value at 0.5.
  EXPECT_EQ(curve.addKey({0.5f, 0.9f, 0, 0}), 3u);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.9f);
  EXPECT_EQ(curve.addKey({-1, 0, 0, 0}), 0u);
}

// ---- as a field value ----

TEST(AnimationCurveField, ReadsKeysAsListsOfFourNumbers) {
  AnimationCurve curve;
  // Whole numbers are accepted next to fractions, and the later key is given first, so reading
  // must also sort.
  Value keys(ValueList{Value(ValueList{Value(1.0), Value(std::int64_t(1)), Value(0.0), Value(0.0)}),
                       Value(ValueList{Value(0.0), Value(0.0), Value(0.0), Value(2.5)})});
  ASSERT_EQ(FieldTraits<AnimationCurve>::fromValue(keys, curve), "");
  ASSERT_EQ(curve.length(), 2u);
  EXPECT_EQ(curve.keys()[0], (Keyframe{0, 0, 0, 2.5f}));
  EXPECT_EQ(curve.keys()[1], (Keyframe{1, 1, 0, 0}));

  AnimationCurve back;
  // Writing the curve out and reading it back must give an equal curve, tangents included.
  ASSERT_EQ(FieldTraits<AnimationCurve>::fromValue(FieldTraits<AnimationCurve>::toValue(curve), back), "");
  EXPECT_EQ(back, curve);
}

TEST(AnimationCurveField, RefusesMalformedKeysAndKeepsTheOldCurve) {
  struct Case {
    const char* what;
    Value value;
    const char* mentions;
  };
  const auto key = [](ValueList numbers) { return Value(std::move(numbers)); };
  const Case cases[] = {
      {"not a list", Value(std::string("ease")), "expected a list of keys"},
      {"three numbers", Value(ValueList{key({Value(0.0), Value(0.0), Value(0.0)})}), "key 0"},
      {"a text inside a key",
       Value(ValueList{key({Value(0.0), Value(0.0), Value(0.0), Value(0.0)}),
                       key({Value(1.0), Value(std::string("one")), Value(0.0), Value(0.0)})}),
       "key 1"},
      {"a bare number for a key", Value(ValueList{Value(0.5)}), "key 0"},
      {"an infinite time",
       Value(ValueList{key({Value(double(kInf)), Value(0.0), Value(0.0), Value(0.0)})}), "finite"},
  };
  for (const Case& c : cases) {
    // Starts from a known line so that a partial write is visible. In the "key 1" case the first
    // key is valid, and even that one must not reach the curve.
    AnimationCurve curve = AnimationCurve::linear(0, 0, 1, 1);
    const std::string err = FieldTraits<AnimationCurve>::fromValue(c.value, curve);
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(curve, AnimationCurve::linear(0, 0, 1, 1)) << c.what;
  }
}

// The smallest component with a curve field; it exists so that reflection and scene files have
// something to fill.
class CurveHolder : public Behaviour {
 public:
  AnimationCurve ease;
};

class AnimationCurveContentTest : public EngineTest {
 protected:
  void SetUp() override {
    // The type registry is global to the process while SetUp runs for each test, so the flag keeps
    // CurveHolder from being added twice. The engine's types are registered first because the new
    // entry names Component as its base.
    static bool registered = false;
    if (!registered) {
      registered = true;
      registerEngineTypes();
      TypeRegistry::global().add<CurveHolder>("CurveHolder").base<Component>().field("ease", &CurveHolder::ease);
    }
    EngineTest::SetUp();
  }
};

TEST_F(AnimationCurveContentTest, SceneFilesGiveKeysAsLists) {
  ContentError error;
  std::optional<SceneFile> file = SceneFile::parseText(
      R"({"scene": "T", "objects": [{"name": "Holder", "components": [
           {"type": "CurveHolder", "ease": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]})",
      "t.json", error);
  ASSERT_TRUE(file) << error.describe();
  ASSERT_EQ(file->build(e(), nullptr), "");
  auto* holder = e().findByName("Holder", true)->getComponent<CurveHolder>();
  ASSERT_NE(holder, nullptr);
  // The same curve and time as the "a quarter in" case above, so the same 0.15625 shows that the
  // keys arrived unchanged.
  EXPECT_FLOAT_EQ(holder->ease.evaluate(0.25f), 0.15625f);

  std::optional<SceneFile> bad = SceneFile::parseText(
      R"({"scene": "T", "objects": [{"name": "Bad", "components": [
           {"type": "CurveHolder", "ease": [[0, 0, 0]]}]}]})",
      "t.json", error);
  // The text is well-formed, so parsing succeeds. The three-number key is found only when build()
  // sets the field, and it comes back as the returned error text.
  ASSERT_TRUE(bad);
  EXPECT_NE(bad->build(e(), nullptr).find("key 0"), std::string::npos);
}

}  // namespace
}  // namespace hd::test
