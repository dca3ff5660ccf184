/*
 * Flattens the active canvases into one list of pixel rects in draw order, then answers pointer
 * questions from that list alone. Collecting finds the canvases, sorts them, scales each to the
 * window and walks its tree; hit testing reads the result from the back. The nodes hold plain
 * pointers to the scene's objects, so a list must not outlive them.
 */
#include "engine/platform/ui/canvas_layout.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace hd::platform {

namespace {

struct CanvasRoot {
  GameObject* object;
  Canvas* canvas;
  std::size_t sceneOrder;
};

// A disabled component is passed over and the search goes on, so a later enabled one of the same
// type still counts.
template <class T>
T* enabledComponent(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

// A held-pointer widget comes first: a pedal may be a Button too, but it follows the finger.
Component* handlerOn(const GameObject& o) {
  if (auto* h = enabledComponent<PointerHandler>(o)) return h;
  if (auto* b = enabledComponent<Button>(o)) return b;
  if (auto* s = enabledComponent<Slider>(o)) return s;
  if (auto* f = enabledComponent<InputField>(o)) return f;
  return nullptr;
}

// A label whose text is empty lets the pointer through to what lies behind it.
bool catchesPointer(const GameObject& o) {
  if (enabledComponent<Image>(o) || handlerOn(o)) return true;
  const Text* t = enabledComponent<Text>(o);
  return t && !t->text.empty();
}

// An inactive object drops its whole subtree, while one without a RectTransform only adds no node
// and its children are still visited. `isRoot` keeps the canvas being walked from being taken for
// a nested one.
void addTree(GameObject& o, const CanvasScale& scale, int canvasIndex, std::vector<UiNode>& out, bool isRoot) {
  if (!o.activeSelf()) return;
  if (!isRoot && enabledComponent<Canvas>(o)) return;  // its own canvas, drawn in its own turn
  if (auto* rt = o.getComponent<RectTransform>()) {
    const Rect units = rt->rectOnScreen(scale.canvasRect);
    const float k = scale.pixelsPerUnit;
    out.push_back(UiNode{&o, Rect{units.x * k, units.y * k, units.w * k, units.h * k}, k, canvasIndex});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) addTree(*o.child(i), scale, canvasIndex, out, false);
}

}  // namespace

// A 1920x1080 layout in a 1600x1200 window at UI scale 1 gets min(0.833, 1.111) = 0.833 pixels a
// unit and a canvas of 1920x1440 units. Raising both sizes to at least 1 keeps a window of no size
// from causing a division by zero.
CanvasScale canvasScale(Vec2 referenceResolution, Vec2 windowPixels, float uiScale) {
  CanvasScale s;
  const Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
  const Vec2 window = glm::max(windowPixels, Vec2(1.0f));
  s.pixelsPerUnit = std::min(window.x / ref.x, window.y / ref.y) * std::clamp(uiScale, 0.25f, 4.0f);
  s.canvasRect = Rect{0, 0, window.x / s.pixelsPerUnit, window.y / s.pixelsPerUnit};
  return s;
}

std::vector<UiNode> collectUiNodes(Engine& engine, Vec2 windowPixels, float uiScale) {
  std::vector<CanvasRoot> roots;
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = enabledComponent<Canvas>(o)) roots.push_back({&o, c, roots.size()});
  });
  std::stable_sort(roots.begin(), roots.end(),
                   [](const CanvasRoot& a, const CanvasRoot& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
  std::vector<UiNode> nodes;
  for (std::size_t i = 0; i < roots.size(); ++i)
    addTree(*roots[i].object, canvasScale(roots[i].canvas->referenceResolution, windowPixels, uiScale), int(i), nodes,
            true);
  return nodes;
}

std::optional<UiHit> hitTest(const std::vector<UiNode>& nodes, Vec2 pixel) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->pixels.contains(pixel) || !catchesPointer(*it->object)) continue;
    UiHit hit;
    hit.target = it->object;
    // The handler is looked for before the canvas test, so one on the canvas object itself is
    // found, but the climb never passes into an outer canvas. That is why the hit node's scale
    // also holds for the handler.
    for (GameObject* o = it->object; o; o = o->parent()) {
      if (Component* h = handlerOn(*o)) {
        hit.handler = h;
        // A handler without a RectTransform has no node, so the rect of the node that was hit
        // stands in.
        hit.handlerPixels = nodeRect(nodes, o).value_or(it->pixels);
        hit.pixelsPerUnit = it->pixelsPerUnit;
        break;
      }
      if (o->getComponent<Canvas>()) break;
    }
    return hit;
  }
  return std::nullopt;
}

std::optional<Rect> nodeRect(const std::vector<UiNode>& nodes, const GameObject* object) {
  for (const UiNode& n : nodes)
    if (n.object == object) return n.pixels;
  return std::nullopt;
}

}  // namespace hd::platform
