/*
 * Checks the easing curves as pure functions from progress to eased progress, without an engine.
 * Two tests sweep a shared list of curves for what they have in common: exact ends, clamping
 * outside 0 to 1, and no step backwards. The others compare single points with hand-worked values
 * and pin the default curve.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace hd {
namespace {

// The sweeps cover only what is listed here, so a new curve has to be added by hand.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,  Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (Ease e : kAll) {
    EXPECT_EQ(applyEase(e, 0), 0.0f) << int(e);
    EXPECT_EQ(applyEase(e, 1), 1.0f) << int(e);  // exact: a tween's last write must be its end value
    EXPECT_EQ(applyEase(e, -0.5f), 0.0f) << int(e);
    EXPECT_EQ(applyEase(e, 2), 1.0f) << int(e);
  }
}

TEST(Ease, EveryCurveRisesSteadily) {
  for (Ease e : kAll) {
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = applyEase(e, float(i) / 100);
      EXPECT_GE(v, previous) << int(e) << " at " << i;
      previous = v;
    }
  }
}

// OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The InOut curves are sampled on both sides of the
// middle, where their formula changes: InOutCubic gives 4 * 0.25^3 = 0.0625 and mirrors it to
// 0.9375.
TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.25f, 0.1464466f},
  };
  for (const Case& c : cases) EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-6) << int(c.ease) << " at " << c.t;
}

TEST(Ease, DefaultIsTheQuickStartGentleEndCurve) {
  // Half way through, a default tween has covered three quarters of its distance.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace hd
