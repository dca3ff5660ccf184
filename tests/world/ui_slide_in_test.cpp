// Sliding panels: each showing starts one screen away in the panel's direction (from where the
// panel is at that moment), every frame covers the share smoothstep(smooth) of what is left,
// and CloseWindow sends vertical panels up and out while sideways ones stay.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/UI_SlideIn.hpp"

namespace {

using hd::Vec2;
using Slide = UI_SlideIn::SlideType;

// Shows a panel from each side and follows its anchored position frame by frame until it rests.
// The fixture fixes the screen at 1920 by 1080 and builds the panel inactive, so that switching it
// on, with the fields already set, starts the slide. On the component, anchoredPosition is the
// goal and startingPosition the place the slide began, while the panel's real place is read from
// its RectTransform.
class SlideInTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    e().screen() = hd::Screen{1920, 1080};
  }
  // A panel resting at (100, 50), shown once its fields are set, as content does.
  UI_SlideIn* panel(Slide type, float smooth) {
    o = e().createObject("SettingPenal");
    // Inactive while it is built, because the showing itself reads the direction and moves the
    // panel.
    o->setActive(false);
    rect = o->addComponent<hd::RectTransform>();
    rect->anchoredPosition = {100, 50};
    auto* s = o->addComponent<UI_SlideIn>();
    s->slideType = type;
    s->smooth = smooth;
    o->setActive(true);
    return s;
  }
  Vec2 at() const { return rect->anchoredPosition; }

  hd::GameObject* o = nullptr;
  hd::RectTransform* rect = nullptr;
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-2);
  EXPECT_NEAR(got.y, want.y, 1e-2);
}

TEST_F(SlideInTest, EachDirectionStartsOneScreenAwayAndClosesHalfTheGapPerFrameAtSmoothHalf) {
  struct Case {
    Slide type;
    Vec2 start;
    Vec2 afterOneFrame;
  };
  const Case cases[] = {
      {Slide::FromBottom, {100, 50 - 1080}, {100, 50 - 540}},
      {Slide::FromTop, {100, 50 + 1080}, {100, 50 + 540}},
      {Slide::FromLeft, {100 - 1920, 50}, {100 - 960, 50}},
      {Slide::FromRight, {100 + 1920, 50}, {100 + 960, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    UI_SlideIn* s = panel(c.type, 0.5f);  // smoothstep(0.5) = 0.5
    EXPECT_EQ(s->rectObject, rect);
    expectNear(s->anchoredPosition, {100, 50});
    expectNear(at(), c.start);
    frames(1);
    expectNear(at(), c.afterOneFrame);
    // Each frame halves the gap, so 30 more shrink 540 units far below the tolerance of 0.01.
    frames(30);
    expectNear(at(), {100, 50});
  }
}

TEST_F(SlideInTest, TheShareOfEachFrameIsTheSmoothstepOfSmooth) {
  panel(Slide::FromBottom, 0.2f);  // 3 x 0.04 - 2 x 0.008 = 0.104
  frames(1);
  // The panel starts at 50 - 1080 = -1030 and covers 0.104 of the 1080 units, about 112, in its
  // first frame.
  expectNear(at(), {100, -1030 + 1080 * 0.104f});
}

TEST_F(SlideInTest, ShownAgainWhileSlidingItStartsOneScreenFromWhereItIsNow) {
  UI_SlideIn* s = panel(Slide::FromBottom, 0.5f);
  frames(1);
  expectNear(at(), {100, -490});
  o->setActive(false);
  o->setActive(true);
  // The new start is measured from -490, giving -1570, but the goal stays at 50. The gap is then
  // 1620, and half of it leads to -760.
  expectNear(at(), {100, -490 - 1080});
  expectNear(s->startingPosition, {100, -1570});
  expectNear(s->anchoredPosition, {100, 50});
  frames(1);
  expectNear(at(), {100, -760});
}

TEST_F(SlideInTest, OpenWindowPushesItAwayAgainWithoutHidingIt) {
  UI_SlideIn* s = panel(Slide::FromRight, 0.5f);
  frames(40);
  s->OpenWindow();
  // 100 + 1920 = 2020: the settled panel is back at its starting distance without having been
  // switched off.
  expectNear(at(), {2020, 50});
}

TEST_F(SlideInTest, CloseWindowSendsAVerticalPanelUpAndOut) {
  UI_SlideIn* s = panel(Slide::FromTop, 0.5f);
  frames(40);
  s->CloseWindow();
  // Closing only changes the goal; the panel still stands at 50 and needs frames to get there, the
  // first taking it halfway to 700.
  expectNear(s->anchoredPosition, {100, 1350});
  frames(1);
  expectNear(at(), {100, 700});
  frames(40);
  expectNear(at(), {100, 1350});
}

TEST_F(SlideInTest, CloseWindowLeavesASidewaysPanelWhereItIs) {
  UI_SlideIn* s = panel(Slide::FromLeft, 0.5f);
  frames(40);
  s->CloseWindow();
  frames(40);
  expectNear(at(), {100, 50});
}

TEST_F(SlideInTest, TheScreenSizeOfTheMomentSetsTheDistance) {
  // Set before the panel is shown, so the distance is 720 and the start 50 + 720 = 770.
  e().screen() = hd::Screen{1280, 720};
  panel(Slide::FromTop, 0.5f);
  expectNear(at(), {100, 770});
}

}  // namespace
