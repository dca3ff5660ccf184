/*
 * Translates SDL mouse and finger events into calls on the router, converting both to the same
 * pixel space on the way. A finger's number is assigned at its down event, looked up for motion,
 * and freed after its up event. Pointer events that are ignored still return true, so the caller
 * sees them as consumed.
 */
#include "engine/platform/input/sdl_pointers.hpp"

#include <algorithm>

#include <SDL.h>

namespace hd::platform {

// Hands out the lowest free number: with fingers 1 and 2 down, lifting 1 lets the next finger be 1
// again. Without `create`, an unknown finger gives -1, which makes motion and release after
// forget() do nothing.
int SdlPointers::fingerId(std::int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

bool SdlPointers::handle(Engine& engine, PointerRouter& router, const SDL_Event& event, const PointerSpace& space,
                         Vec2 pixelsPerPoint) {
  const auto fromMouse = [&](int x, int y) {
    // With a window 720 pixels high and 2 pixels per point, a mouse y of 100 becomes 720 - 200 =
    // 520.
    return Vec2(float(x) * pixelsPerPoint.x, space.window.y - float(y) * pixelsPerPoint.y);
  };
  // SDL gives finger positions as fractions of the window, so they scale by its pixel size and
  // need no pixelsPerPoint.
  const auto fromFinger = [&](float x, float y) { return Vec2(x * space.window.x, (1.0f - y) * space.window.y); };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouse_ = fromMouse(event.motion.x, event.motion.y);
      router.move(0, *mouse_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      mouse_ = fromMouse(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) router.down(engine, 0, *mouse_, space);
      else router.up(engine, 0, *mouse_, space);
      return true;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      router.down(engine, fingerId(event.tfinger.fingerId, true), fromFinger(event.tfinger.x, event.tfinger.y), space);
      return true;
    case SDL_FINGERMOTION:
      if (int id = fingerId(event.tfinger.fingerId, false); id > 0)
        router.move(id, fromFinger(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (int id = fingerId(event.tfinger.fingerId, false); id > 0) {
        router.up(engine, id, fromFinger(event.tfinger.x, event.tfinger.y), space);
        fingers_.erase(event.tfinger.fingerId);
      }
      return true;
    case SDL_WINDOWEVENT:
      // Only the mouse position is dropped; false is returned so that the caller can still handle
      // the window event.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouse_.reset();
      return false;
    default: return false;
  }
}

}  // namespace hd::platform
