// The fortune wheel's whole-degree arithmetic: the slot and light steps, the light ring's gap,
// and where each of the twelve stop draws brings the disc to rest.
#include "rewards/FortuneWheel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(FortuneWheelLayout, AngleStepIsWholeDegrees) {
  struct Case {
    int parts;
    float step;
  };
  const Case cases[] = {{12, 30}, {8, 45}, {7, 51}, {11, 32}, {36, 10}, {1, 360}, {360, 1}, {361, 0}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(FortuneWheel::angleStep(c.parts), c.step) << c.parts << " parts";
}

TEST(FortuneWheelLayout, SevenSlotsLeaveAThreeDegreeGap) {
  EXPECT_EQ(360 - 7 * FortuneWheel::angleStep(7), 3);
}

std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(FortuneWheelLayout, LightRingSkipsSevenPositionsAfterTheSeventhLight) {
  struct Case {
    int lights;
    std::vector<int> positions;
  };
  std::vector<int> twentyNine = range(0, 7);
  for (int j : range(14, 36)) twentyNine.push_back(j);
  const Case cases[] = {
      {0, {}},
      {3, {0, 1, 2}},                    // fewer than seven lights never reach the gap
      {7, range(0, 7)},                  // exactly up to the gap
      {8, {0, 1, 2, 3, 4, 5, 6, 14}},    // the eighth light comes after it
      {29, twentyNine},
  };
  for (const Case& c : cases) EXPECT_EQ(FortuneWheel::lightPositions(c.lights), c.positions) << c.lights << " lights";
}

TEST(FortuneWheelLayout, TwentyNineLightsStandTenDegreesApartAroundTheGap) {
  const float step = FortuneWheel::angleStep(29 + 7);
  ASSERT_EQ(step, 10);
  const std::vector<int> positions = FortuneWheel::lightPositions(29);
  EXPECT_EQ(positions[6] * step, 60);
  EXPECT_EQ(positions[7] * step, 140);  // 70..130 stay dark
  EXPECT_EQ(positions.back() * step, 350);
}

// The slot that stands under the pointer (angle 0) when the disc rests at `discAngle`: slot i
// sits at discAngle - step * i, and the nearest one to 0 is under the pointer.
int slotUnderPointer(float discAngle, int slots) {
  const float step = FortuneWheel::angleStep(slots);
  int best = 0;
  float bestOffset = 360;
  for (int i = 0; i < slots; ++i) {
    float offset = std::fmod(discAngle - step * float(i), 360.0f);
    if (offset > 180) offset -= 360;
    if (offset < -180) offset += 360;
    if (std::fabs(offset) < bestOffset) {
      bestOffset = std::fabs(offset);
      best = i;
    }
  }
  return best;
}

TEST(FortuneWheelLayout, TwelveStopDrawsRestOnTheDrawModuloTheSlots) {
  struct Case {
    int slots;
    std::vector<int> slotOfDraw;  // for draws 0..11
  };
  const Case cases[] = {
      // Draws 8..11 land on slots 0..3 again: those four come up twice as often.
      {8, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3}},
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // 51-degree slots: draws 7..11 rest 3 degrees short of slots 0..4.
      {7, {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    for (int draw = 0; draw < 12; ++draw) {
      for (int turns : {0, 3}) {
        const float rest = FortuneWheel::stopAngle(FortuneWheel::angleStep(c.slots), draw, turns);
        EXPECT_EQ(slotUnderPointer(rest, c.slots), c.slotOfDraw[std::size_t(draw)])
            << c.slots << " slots, draw " << draw << ", " << turns << " turns";
      }
    }
  }
}

TEST(FortuneWheelLayout, StopAngleIsAbsoluteWholeTurnsPlusTheDraw) {
  EXPECT_EQ(FortuneWheel::stopAngle(45, 3, 4), 135 + 1440);
  EXPECT_EQ(FortuneWheel::stopAngle(51, 7, 0), 357);
  EXPECT_EQ(FortuneWheel::stopAngle(0, 11, 2), 720);  // no prizes: whole turns only
}

}  // namespace
