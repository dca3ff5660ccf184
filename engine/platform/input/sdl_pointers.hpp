#pragma once
// The mouse's left button and touch fingers from SDL events into the pointer router, in
// drawable pixels with y up. The mouse is pointer 0; fingers get 1, 2, ... while they are down.
// Mouse events SDL makes up from touches are dropped (and touches made up from the mouse).
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/platform/input/pointer_router.hpp"

union SDL_Event;

namespace hd::platform {

class SdlPointers {
 public:
  // True when the event was a pointer event. `pixelsPerPoint` maps mouse points to pixels.
  bool handle(Engine& engine, PointerRouter& router, const SDL_Event& event, const PointerSpace& space,
              Vec2 pixelsPerPoint);
  // Where the mouse is (y up), while it is over the window.
  std::optional<Vec2> mouse() const { return mouse_; }
  void forget() { fingers_.clear(); }

 private:
  int fingerId(std::int64_t finger, bool create);

  std::map<std::int64_t, int> fingers_;
  std::optional<Vec2> mouse_;
};

}  // namespace hd::platform
