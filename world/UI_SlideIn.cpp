/*
 * Slides a panel in from a screen edge by easing its position a little each frame. awake() takes
 * the laid-out position as both the resting place and the current one, so it must run before
 * OpenWindow() pushes the current one off by a screen. update() then draws it back towards the
 * resting place, and CloseWindow() moves that resting place so the same easing carries the panel
 * away.
 */
#include "world/UI_SlideIn.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/vec2_traits.hpp"

namespace {
// An S-shaped curve: t of 0.5 gives a share of 0.5, but 0.1 gives just 0.028. update() feeds each
// result back in as the next a, so with smooth at 0.1 a gap of 1000 shrinks by 28 in the first
// frame and by less in each one after.
float smoothstep(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * (t * t * (3.0f - 2.0f * t));
}

bool slidesVertically(UI_SlideIn::SlideType type) {
  return type == UI_SlideIn::SlideType::FromBottom || type == UI_SlideIn::SlideType::FromTop;
}
}  // namespace

void UI_SlideIn::awake() {
  rectObject = gameObject()->getComponent<hd::RectTransform>();
  if (rectObject) anchoredPosition = startingPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  const hd::Screen& screen = hd::engine().screen();
  switch (slideType) {
    // The shift is relative to the current position: with a screen 1080 high and the panel at y 0,
    // FromBottom starts it at -1080.
    case SlideType::FromBottom: startingPosition.y -= float(screen.height); break;
    case SlideType::FromTop: startingPosition.y += float(screen.height); break;
    case SlideType::FromLeft: startingPosition.x -= float(screen.width); break;
    case SlideType::FromRight: startingPosition.x += float(screen.width); break;
  }
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
  // Eases just the axis that OpenWindow() displaced; the other keeps its laid-out value.
  if (slidesVertically(slideType)) {
    startingPosition.y = smoothstep(startingPosition.y, anchoredPosition.y, smooth);
  } else {
    startingPosition.x = smoothstep(startingPosition.x, anchoredPosition.x, smooth);
  }
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

// Only y moves the resting place, so a sideways panel stays where it is.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = float(hd::engine().screen().height) * 1.25f; }

void UI_SlideIn::reflect() {
  hd::TypeRegistry::global()
      .add<UI_SlideIn>("UI_SlideIn")
      .base<hd::Component>()
      .field("slideType", &UI_SlideIn::slideType)
      .field("rectObject", &UI_SlideIn::rectObject)
      .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
      .field("startingPosition", &UI_SlideIn::startingPosition)
      .field("smooth", &UI_SlideIn::smooth)
      .method("OpenWindow", &UI_SlideIn::OpenWindow)
      .method("CloseWindow", &UI_SlideIn::CloseWindow);
}
