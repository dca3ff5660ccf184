#pragma once
// Where the engine's widgets are on the window. Each active canvas is laid out in its own
// units: the canvas is scaled so its reference resolution fits the window (the smaller of the
// two ratios, times the player's UI scale), so nothing of a layout made for 1920x1080 leaves a
// window of another shape. Canvases draw in sortingOrder (ties in scene order); inside one,
// parents before children and earlier siblings first. A canvas inside another draws as its
// own canvas. The painter draws these nodes in order and pointer hit tests walk them backwards.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {
class Engine;
class Component;
class GameObject;
}  // namespace hd

namespace hd::platform {

struct CanvasScale {
  float pixelsPerUnit = 1.0f;
  Rect canvasRect;  // the whole window in canvas units
};
CanvasScale canvasScale(Vec2 referenceResolution, Vec2 windowPixels, float uiScale);

struct UiNode {
  GameObject* object = nullptr;
  Rect pixels;  // window pixels, y up
  float pixelsPerUnit = 1.0f;
  int canvas = 0;  // position of its canvas in draw order
};

// Every active object with a RectTransform under an active canvas, in draw order.
std::vector<UiNode> collectUiNodes(Engine& engine, Vec2 windowPixels, float uiScale);

// The widget a pointer at `pixel` (y up) reaches: the topmost node that catches pointers (an
// image, a label with text, or an input widget) and, from it up through its parents, the
// first PointerHandler, Button, Slider or InputField (in that order on one object). `handler`
// is nullptr when the topmost node catches the pointer without handling it (a panel in front
// blocks what is behind).
struct UiHit {
  GameObject* target = nullptr;
  Component* handler = nullptr;
  Rect handlerPixels;
  float pixelsPerUnit = 1.0f;  // of the canvas the handler is laid out on
};
std::optional<UiHit> hitTest(const std::vector<UiNode>& nodes, Vec2 pixel);

// The rect of `object` among the nodes, if it is one of them.
std::optional<Rect> nodeRect(const std::vector<UiNode>& nodes, const GameObject* object);

}  // namespace hd::platform
