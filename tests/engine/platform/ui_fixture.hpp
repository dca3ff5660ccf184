#pragma once
// Widgets on canvases for the desktop's layout, pointer and key tests: a 1920x1080 window, so
// canvas units are pixels, and widgets placed by their centre from the lower-left corner.
#include <string>

#include "engine/platform/input/pointer_router.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {

class UiTest : public ComponentTest {
 protected:
  GameObject* canvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = e().createObject(name);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = Vec2(0);
    rt->anchorMax = Vec2(1);
    rt->sizeDelta = Vec2(0);
    o->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  GameObject* widget(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject* o = e().createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0);
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return o;
  }
  platform::PointerSpace space{Vec2(1920, 1080), 1.0f};
};

}  // namespace hd::test
