/*
 * Checks how a widget's rectangle is worked out from its parent's, first for a single step and
 * then through a tree of objects. The y axis points up, so anchor (0, 1) is the parent's
 * upper-left corner. rectIn does one step against a given parent rectangle, while rectOnScreen
 * starts from the screen and works down through the ancestors. Both results are compared as text,
 * which makes a failure readable.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/ui/canvas.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

std::string show(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST(RectTransformTest, RectFollowsAnchorsPivotAndSize) {
  struct Case {
    const char* what;
    Rect parent;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Rect screen{0, 0, 800, 600};
  // The size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies at
  // the pivot's fraction of the anchor span, moved by the position. For the upper-right corner
  // that point is (795, 595), and taking off the whole 100x50 gives (695, 545). A negative size
  // becomes zero before the pivot is applied: 800 - 1000 gives width 0 at x = 400.
  const Case cases[] = {
      {"centred default", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {350, 250, 100, 100}},
      {"lower-left corner", screen, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {10, 20, 50, 40}},
      {"upper-right corner", screen, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {695, 545, 100, 50}},
      {"pivot off the anchor", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {400, 250, 100, 50}},
      {"stretched full", screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
      {"stretched with margins", screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
      {"stretched across the top", screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}},
      {"inside an offset parent", {100, 50, 200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}, {190, 90, 20, 20}},
      {"negative size is empty", screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-1000, 0}, {400, 0, 0, 600}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    EXPECT_EQ(show(rt.rectIn(c.parent)), show(c.expected)) << c.what;
  }
}

class RectOnScreenTest : public ComponentTest {};

TEST_F(RectOnScreenTest, NestedWidgetsLayOutThroughTheirParents) {
  GameObject* canvas = e().createObject("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>()->sizeDelta = Vec2(1, 1);  // ignored: a canvas fills the screen
  auto* panel = add<RectTransform>("Panel", canvas);
  panel->anchorMin = Vec2(0, 0);
  panel->anchorMax = Vec2(1, 1);
  panel->sizeDelta = Vec2(-100, -100);  // 50 each side
  // An object without a rectangle is passed over, so the icon is laid out against the panel.
  GameObject* holder = e().createObject("Holder", panel->gameObject());  // no rect of its own
  auto* icon = add<RectTransform>("Icon", holder);
  icon->anchorMin = icon->anchorMax = Vec2(0, 1);
  icon->pivot = Vec2(0, 1);
  icon->sizeDelta = Vec2(32, 32);

  const Rect screen{0, 0, 800, 600};
  EXPECT_EQ(show(panel->rectOnScreen(screen)), show({50, 50, 700, 500}));
  // The panel's upper-left corner is (50, 550). The icon hangs from it by its own upper-left
  // pivot, so its lower edge is at 550 - 32 = 518.
  EXPECT_EQ(show(icon->rectOnScreen(screen)), show({50, 518, 32, 32}));
  EXPECT_TRUE(icon->rectOnScreen(screen).contains({60, 540}));
  EXPECT_FALSE(icon->rectOnScreen(screen).contains({40, 540}));
}

}  // namespace
}  // namespace hd::test
