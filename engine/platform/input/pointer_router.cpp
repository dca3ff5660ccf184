/*
 * Gives each pressed pointer a Held record whose kind and target are decided once, in down, and
 * then steer what move and up do with it. Sliders and pointer handlers follow the pointer wherever
 * it goes, while buttons, fields and ad controls compare the release position with what was
 * pressed. A press that hits nothing is recorded too, so it still shows up as a touch. Text focus
 * is kept apart from the held pointers and outlives the tap that set it.
 */
#include "engine/platform/input/pointer_router.hpp"

#include <algorithm>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/platform/ui/overlay_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/slider.hpp"

namespace hd::platform {

namespace {

// Gives nullptr when the component is gone or is not a T, so callers test the result each time
// instead of keeping pointers between events.
template <class T>
T* resolve(ComponentHandle h) {
  return dynamic_cast<T*>(Component::fromHandle(h));
}

// The pointer's place across the rectangle as 0..1: with x 100 and width 200, pixel 150 gives
// 0.25. Positions outside stick to the ends, and a rectangle without width gives 0 rather than
// dividing by zero.
float along(const Rect& r, Vec2 pixel) { return r.w > 0 ? std::clamp((pixel.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f; }

// Collects the widgets afresh on each call, so a release is judged by the layout at that moment
// and not by the one at the press.
Component* handlerUnder(Engine& engine, Vec2 pixel, const PointerSpace& space) {
  auto hit = hitTest(collectUiNodes(engine, space.window, space.uiScale), pixel);
  return hit ? hit->handler : nullptr;
}

}  // namespace

PointerRouter::Held* PointerRouter::find(int id) {
  for (Held& h : held_)
    if (h.id == id) return &h;
  return nullptr;
}

bool PointerRouter::holding(int id) const {
  return std::any_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
}

void PointerRouter::down(Engine& engine, int id, Vec2 pixel, const PointerSpace& space) {
  if (find(id)) up(engine, id, pixel, space);  // a lost release: end that press first
  Held h;
  h.id = id;
  h.position = h.published = pixel;
  const OverlayLayout overlays = layoutOverlays(engine.service<hd::AdsService>(), space.window, space.uiScale);
  // While a full-screen ad is up the press ends here even when it misses both controls; it is then
  // held with Kind::None, and nothing underneath receives it.
  if (overlays.fullScreen) {
    if (overlays.fullScreen->close.contains(pixel)) h.kind = Kind::AdClose;
    else if (overlays.fullScreen->learnMore.contains(pixel)) h.kind = Kind::AdBody;
    held_.push_back(h);
    return;
  }
  // Walked from the back, so where banners overlap the later one in the list takes the press. Its
  // rectangle is stored because up checks the release against it without laying the banners out
  // again.
  for (auto it = overlays.banners.rbegin(); it != overlays.banners.rend(); ++it)
    if (it->pixels.contains(pixel)) {
      h.kind = Kind::Banner;
      h.banner = it->id;
      h.rect = it->pixels;
      held_.push_back(h);
      return;
    }
  pressWidget(engine, h, pixel, space);
  held_.push_back(h);
}

void PointerRouter::pressWidget(Engine& engine, Held& h, Vec2 pixel, const PointerSpace& space) {
  const auto hit = hitTest(collectUiNodes(engine, space.window, space.uiScale), pixel);
  Component* handler = hit ? hit->handler : nullptr;
  // Pressing anything but the focused field, empty space included, ends the edit before the new
  // press is handled. Pressing the same field again leaves its focus alone.
  if (InputField* field = focusedField(); field && field != handler) clearFocus();
  if (!handler) return;
  if (auto* button = dynamic_cast<Button*>(handler)) {
    // A button that turns the press down leaves the kind at None, so its release neither calls
    // pointerUp nor clicks.
    if (button->pointerDown()) h.kind = Kind::Button;
  } else if (auto* slider = dynamic_cast<Slider*>(handler)) {
    // The rectangle from the press is kept for the whole drag, so move can work out the slider's
    // value without another hit test.
    h.rect = hit->handlerPixels;
    if (slider->drag(along(h.rect, pixel))) h.kind = Kind::Slider;
  } else if (dynamic_cast<InputField*>(handler)) {
    h.kind = Kind::Field;
  } else if (auto* widget = dynamic_cast<PointerHandler*>(handler)) {
    if (widget->isActiveAndEnabled()) {
      h.kind = Kind::Handler;
      h.target = widget->handle();
      // The widget is told where it lies on the screen before it gets the press.
      widget->placeOnScreen(hit->handlerPixels, hit->pixelsPerUnit);
      widget->pointerDown(h.id, pixel);
      return;
    }
  }
  if (h.kind != Kind::None) h.target = handler->handle();
}

void PointerRouter::move(int id, Vec2 pixel) {
  Held* h = find(id);
  if (!h) return;
  h->position = pixel;
  if (h->kind == Kind::Slider) {
    if (auto* slider = resolve<Slider>(h->target)) slider->drag(along(h->rect, pixel));
  } else if (h->kind == Kind::Handler) {
    if (auto* widget = resolve<PointerHandler>(h->target); widget && widget->isActiveAndEnabled())
      widget->pointerDrag(id, pixel);
  }
}

void PointerRouter::up(Engine& engine, int id, Vec2 pixel, const PointerSpace& space) {
  auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
  if (it == held_.end()) return;
  // Copied because erasing destroys the record. Erasing before the callbacks run means that
  // holding(id) is already false inside them.
  const Held h = *it;
  held_.erase(it);
  if (h.kind == Kind::AdClose || h.kind == Kind::AdBody) {
    // Laid out again because the ad may have gone since the press. The action happens only if the
    // release lands on the same control that was pressed.
    const OverlayLayout overlays = layoutOverlays(engine.service<hd::AdsService>(), space.window, space.uiScale);
    if (!overlays.fullScreen) return;
    if (h.kind == Kind::AdClose && overlays.fullScreen->close.contains(pixel)) engine.service<hd::AdsService>().screen().close();
    if (h.kind == Kind::AdBody && overlays.fullScreen->learnMore.contains(pixel)) engine.service<hd::AdsService>().screen().click();
    return;
  }
  if (h.kind == Kind::Banner) {
    if (h.rect.contains(pixel)) engine.service<hd::AdsService>().banners().click(h.banner);
    return;
  }
  releaseWidget(engine, h, pixel, space);
}

void PointerRouter::releaseWidget(Engine& engine, const Held& h, Vec2 pixel, const PointerSpace& space) {
  switch (h.kind) {
    case Kind::Button:
      if (auto* button = resolve<Button>(h.target)) {
        // The button is let go wherever the pointer comes up; only the click depends on its still
        // being the topmost handler there.
        button->pointerUp();
        if (handlerUnder(engine, pixel, space) == button) button->click();
      }
      break;
    // Focus is given on release, so a press that slides off the field does not start typing. Any
    // other field's focus was already ended by the press.
    case Kind::Field:
      if (auto* field = resolve<InputField>(h.target); field && handlerUnder(engine, pixel, space) == field &&
                                                       field->interactable && field->isActiveAndEnabled())
        focus_ = field->handle();
      break;
    case Kind::Handler:
      if (auto* widget = resolve<PointerHandler>(h.target); widget && widget->isActiveAndEnabled())
        widget->pointerUp(h.id);
      break;
    // Sliders need nothing here: they keep the value from the last drag.
    default: break;
  }
}

// Buttons and handlers are told of the release so they do not stay pressed, but no click or ad
// action follows and no field gains focus. A field that already has focus keeps it.
void PointerRouter::cancelAll() {
  for (const Held& h : held_) {
    if (h.kind == Kind::Button) {
      if (auto* button = resolve<Button>(h.target)) button->pointerUp();
    } else if (h.kind == Kind::Handler) {
      if (auto* widget = resolve<PointerHandler>(h.target); widget && widget->isActiveAndEnabled())
        widget->pointerUp(h.id);
    }
  }
  held_.clear();
}

void PointerRouter::publishTouches(InputState& input) {
  input.touches.clear();
  for (Held& h : held_) {
    // Movement adds up between calls: a pointer last published at x 100 that moves to 104 and then
    // 110 reports 10. One pressed and released between two calls does not appear at all.
    input.touches.push_back(Touch{h.id, h.position, h.position - h.published});
    h.published = h.position;
  }
}

// A field that is inactive or disabled counts as unfocused, but the handle stays, so the field has
// focus again if it is re-enabled before clearFocus.
InputField* PointerRouter::focusedField() const {
  auto* field = resolve<InputField>(focus_);
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void PointerRouter::clearFocus() {
  if (InputField* field = focusedField()) field->endEdit();
  focus_ = ComponentHandle{};
}

}  // namespace hd::platform
