// Canvas scaling to the window, the order widgets draw in, and which widget a pointer reaches.
#include "engine/platform/ui/canvas_layout.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/platform/ui_fixture.hpp"

namespace hd::test {
namespace {

using platform::canvasScale;
using platform::collectUiNodes;
using platform::hitTest;

// Pixels per unit is the smaller of width / 1920 and height / 1080, times the UI scale, and the
// canvas is the window divided by that. A 1000 by 1000 window gives min(0.521, 0.926) = 0.521 and
// a canvas of 1920 by 1920, so the reference area fits and the spare room goes to the other axis.
// A UI scale of 2 at full size halves the canvas to 960 by 540.
TEST(CanvasScaleTest, TheReferenceLayoutFitsEveryWindowShape) {
  struct Case {
    Vec2 window;
    float uiScale;
    float pixelsPerUnit;
    Vec2 canvasUnits;
  };
  const Case cases[] = {
      {{1920, 1080}, 1.0f, 1.0f, {1920, 1080}},
      {{1280, 720}, 1.0f, 2.0f / 3.0f, {1920, 1080}},
      {{3840, 2160}, 1.0f, 2.0f, {1920, 1080}},
      {{1000, 1000}, 1.0f, 1000.0f / 1920.0f, {1920, 1920}},  // square: wider than tall is the limit
      {{1080, 1920}, 1.0f, 1080.0f / 1920.0f, {1920, 1920 * 1920.0f / 1080.0f}},
      {{1920, 1080}, 2.0f, 2.0f, {960, 540}},  // the player's UI scale enlarges widgets
  };
  for (const Case& c : cases) {
    const auto s = canvasScale(Vec2(1920, 1080), c.window, c.uiScale);
    EXPECT_NEAR(s.pixelsPerUnit, c.pixelsPerUnit, 1e-4) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(s.canvasRect.w, c.canvasUnits.x, 0.5f);
    EXPECT_NEAR(s.canvasRect.h, c.canvasUnits.y, 0.5f);
  }
}

class CanvasLayoutTest : public UiTest {};

// Top is created first but has the highest order, so it comes last. Hud and Late tie at 0 and keep
// their scene order. Inside a canvas the walk is depth first: Panel, its Caption, then Sibling.
TEST_F(CanvasLayoutTest, CanvasesDrawBySortingOrderThenSceneOrderWithParentsBeforeChildren) {
  GameObject* top = canvas("Top", 5);
  GameObject* hud = canvas("Hud", 0);
  GameObject* late = canvas("Late", 0);
  GameObject* panel = widget("Panel", hud, {960, 540}, {400, 400});
  widget("Caption", panel, {10, 10}, {20, 20});
  widget("Sibling", hud, {100, 100}, {50, 50});
  widget("OnTop", top, {5, 5}, {10, 10});
  widget("Later", late, {5, 5}, {10, 10});
  GameObject* hidden = widget("Hidden", hud, {5, 5}, {10, 10});
  widget("UnderHidden", hidden, {5, 5}, {10, 10});
  // Hiding a widget takes its whole subtree out of the list, although UnderHidden is itself still
  // switched on.
  hidden->setActive(false);

  std::vector<std::string> order;
  // The list is in drawing order, so a later node covers an earlier one.
  for (const auto& n : collectUiNodes(e(), space.window, 1.0f)) order.push_back(n.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Hud", "Panel", "Caption", "Sibling", "Late", "Later", "Top", "OnTop"}));
}

// Dance comes before HudButton among the children of Hud, so a plain depth-first walk would draw
// it first. Its own Canvas with order 1 moves it and its child behind everything of Hud in the
// list.
TEST_F(CanvasLayoutTest, ACanvasInsideAnotherDrawsInItsOwnTurn) {
  GameObject* hud = canvas("Hud", 0);
  GameObject* inner = widget("Dance", hud, {960, 540}, {100, 100});
  inner->addComponent<Canvas>()->sortingOrder = 1;
  widget("DanceButton", inner, {5, 5}, {10, 10});
  widget("HudButton", hud, {5, 5}, {10, 10});
  std::vector<std::string> order;
  for (const auto& n : collectUiNodes(e(), space.window, 1.0f)) order.push_back(n.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Hud", "HudButton", "Dance", "DanceButton"}));
}

TEST_F(CanvasLayoutTest, WidgetRectsScaleWithTheWindow) {
  GameObject* hud = canvas("Hud");
  widget("Button", hud, {960, 540}, {300, 100});
  const auto nodes = collectUiNodes(e(), Vec2(1280, 720), 1.0f);
  // The canvas is a node too and comes first, so the button is at index 1.
  ASSERT_EQ(nodes.size(), 2u);
  // The scale is 1280 / 1920 = 2/3. The centre (960, 540) goes to (640, 360) and the size to 200
  // by 66.67, so the corner is at 640 - 100 = 540 and 360 - 33.33 = 326.67.
  const Rect r = nodes[1].pixels;
  EXPECT_NEAR(r.x, 540.0f, 0.01f);
  EXPECT_NEAR(r.y, 326.67f, 0.01f);
  EXPECT_NEAR(r.w, 200.0f, 0.01f);
  EXPECT_NEAR(r.h, 66.67f, 0.01f);
}

class HitTestTest : public UiTest {
 protected:
  // The base set-up comes first because canvas() and widget() build on the fixture it prepares.
  void SetUp() override {
    UiTest::SetUp();
    hud = canvas("Hud");
    play = widget("Play", hud, {500, 500}, {200, 100});
    play->addComponent<Image>();
    playButton = play->addComponent<Button>();
    // The centre counts from the parent's corner, so (100, 50) at the same size lays the caption
    // over the whole button, and a pointer on the button meets the caption first.
    GameObject* caption = widget("Caption", play, {100, 50}, {200, 100});
    caption->addComponent<Text>()->text = "Play";
  }
  // Collects the nodes anew at each call, so widgets added or hidden in between count. A miss
  // fails the test here; where nothing should be hit, call hitTest directly.
  platform::UiHit at(Vec2 p) {
    auto hit = hitTest(collectUiNodes(e(), space.window, 1.0f), p);
    EXPECT_TRUE(hit.has_value());
    return hit.value_or(platform::UiHit{});
  }
  GameObject* hud = nullptr;
  GameObject* play = nullptr;
  Button* playButton = nullptr;
};

// The target is the frontmost widget under the pointer, and the handler is the button found from
// there up through its parents.
TEST_F(HitTestTest, ALabelOnAButtonPassesThePointerToTheButton) {
  const auto hit = at({500, 500});
  EXPECT_EQ(hit.target->name(), "Caption");
  EXPECT_EQ(hit.handler, playButton);
  EXPECT_EQ(hit.handlerPixels, (Rect{400, 450, 200, 100}));
}

TEST_F(HitTestTest, APanelInFrontBlocksWhatIsBehindIt) {
  GameObject* panel = widget("Pause_Penal", hud, {960, 540}, {1920, 1080});
  panel->addComponent<Image>();
  const auto hit = at({500, 500});
  EXPECT_EQ(hit.target, panel);
  // Neither the panel nor its parents hold a button, and the search must not go on to Play behind
  // it.
  EXPECT_EQ(hit.handler, nullptr);
  panel->setActive(false);
  EXPECT_EQ(at({500, 500}).handler, playButton);
}

TEST_F(HitTestTest, AHigherCanvasIsHitFirstAndEmptyPlacesHitNothing) {
  GameObject* overlay = canvas("Overlay", 3);
  GameObject* ok = widget("Ok", overlay, {500, 500}, {50, 50});
  auto* okButton = ok->addComponent<Button>();
  EXPECT_EQ(at({500, 500}).handler, okButton);
  // This point is inside Play, which spans 400 to 600 by 450 to 550, but outside Ok, which spans
  // 475 to 525 both ways. The overlay's bare canvas lets the pointer through.
  EXPECT_EQ(at({420, 460}).handler, playButton);
  EXPECT_FALSE(hitTest(collectUiNodes(e(), space.window, 1.0f), Vec2(1500, 1000)).has_value());
}

// If a disabled button were skipped, the click could land on something behind it.
TEST_F(HitTestTest, AButtonThatTakesNoInputStillCatchesThePointer) {
  playButton->interactable = false;
  EXPECT_EQ(at({500, 500}).handler, playButton);
}

}  // namespace
}  // namespace hd::test
