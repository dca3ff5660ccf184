#pragma once
// The size of the game's screen in pixels (the window's drawable size on the desktop; a
// fixed 1920x1080 headless). Sliding panels and the UI layout read it.
namespace hd {

struct Screen {
  int width = 1920;
  int height = 1080;
};

}  // namespace hd
