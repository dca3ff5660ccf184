/*
 * Checks how a slider settles on a value and when it reports one. A value is clamped to the range,
 * rounded if whole numbers are asked for, and reported if it differs from the current one. Script
 * property writes follow the same clamping and rounding but stay silent, while setValue and drag
 * notify. The listener collects the reported values in heard.
 */
#include "engine/ui/slider.hpp"

#include <cmath>
#include <limits>

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class SliderTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    slider = add<Slider>("Slider");
    // Narrowed to float so that entries compare exactly with the float expectations.
    slider->onValueChanged.addListener([this](const Value& v) { heard.push_back(float(v.number())); });
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float min, max;
    bool whole;
    float start, set, expected;
    bool notified;
  };
  // The bounds may come in either order. With whole numbers in 0.5..2.5 the value must be 1 or 2:
  // clamping 2.6 gives 2.5, and rounding that up to 3 would leave the range. NaN is ignored and
  // the current value stays.
  const Case cases[] = {
      {0, 1, false, 0, 0.5f, 0.5f, true},
      {0, 1, false, 0, 2, 1, true},
      {0, 1, false, 0, -1, 0, false},  // clamped onto the value it already has
      {0, 1, false, 1, 5, 1, false},
      {0, 1, false, 0.3f, 0.3f, 0.3f, false},
      {0, 10, true, 0, 3.4f, 3, true},
      {0, 10, true, 3, 3.4f, 3, false},
      {0, 10, true, 0, 9.6f, 10, true},
      {10, 0, false, 0, 5, 5, true},  // a reversed range still clamps
      {10, 0, false, 0, 20, 10, true},
      {0.5f, 2.5f, true, 1, 2.6f, 2, true},  // rounding stays inside the range
      {0.5f, 2.5f, true, 1, 0.6f, 1, false},
      {0, 1, false, 0.5f, nan, 0.5f, false},
  };
  for (const Case& c : cases) {
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->setValueWithoutNotify(c.start);
    // Forgets earlier reports, so what is compared below comes from this one setValue.
    heard.clear();
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{})
        << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST_F(SliderTest, ScriptWritesAreSilentAndRangeChangesReclamp) {
  ASSERT_EQ(set(*slider, "maxValue", 10), "");
  ASSERT_EQ(set(*slider, "value", 7.5), "");
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  // Switching to whole numbers rounds the held value at once, 7.5 to 8; lowering the maximum then
  // pulls it down to 5.
  ASSERT_EQ(set(*slider, "wholeNumbers", true), "");
  EXPECT_FLOAT_EQ(slider->value(), 8);
  ASSERT_EQ(set(*slider, "maxValue", 5), "");
  EXPECT_FLOAT_EQ(get(*slider, "value").number(), 5);
  ASSERT_EQ(set(*slider, "minValue", 7), "");
  EXPECT_FLOAT_EQ(slider->value(), 5) << "min above max: the range is 5..7";
  EXPECT_TRUE(heard.empty());

  // The bounds are still reversed, 7 and 5, so 6.4 lies inside and rounds to 6.
  call(*slider, "setValue", {6.4});
  EXPECT_EQ(heard, std::vector<float>{6});
}

TEST_F(SliderTest, DragNeedsAnInteractableSlider) {
  slider->maxValue = 4;
  // drag takes a fraction of the range, not a value: half of 0..4 is 2.
  EXPECT_TRUE(slider->drag(0.5f));
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  slider->interactable = false;
  EXPECT_FALSE(slider->drag(1));
  slider->interactable = true;
  slider->setEnabled(false);
  EXPECT_FALSE(slider->drag(1));
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_EQ(heard, std::vector<float>{2});
}

}  // namespace
}  // namespace hd::test
