#pragma once
// The game's window and its GL context: SDL2, resizable, high-DPI aware, OpenGL 3.3 core
// through epoxy, or OpenGL ES 3.0 where that is what the driver offers (HD_GL=es asks for ES
// first). Vsync is asked for, adaptive first. Under SDL_VIDEODRIVER=offscreen the "window" is
// an EGL surface, which is how screenshots are made without a display; SDL's own fallback to
// that driver when no display answers counts as having no window.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/screenshot/png_image.hpp"

struct SDL_Window;

namespace hd::platform {

struct WindowOptions {
  std::string title = "Hearthday";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;
  bool vsync = true;
};

class Window {
 public:
  // nullptr and `error` when no window or no usable GL context can be had.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  GlFlavour flavour() const { return flavour_; }
  // The size drawn at, in pixels, and how many of them make one window point.
  Vec2 drawableSize() const;
  Vec2 pixelsPerPoint() const;
  // Shows this PNG as the window's icon (title bar, task switcher); "" or what went wrong.
  std::string setIcon(const std::filesystem::path& png);
  void toggleFullscreen();
  void setFullscreen(bool on);
  bool fullscreen() const;
  // Window points; a fullscreen window keeps the size for when it is windowed again.
  void setSize(int width, int height);
  // Asks for vsync (adaptive first) or turns it off; vsync() says whether the driver took it.
  void setVsync(bool on);
  bool vsync() const { return vsync_; }
  int refreshRate() const;  // Hz, 0 when unknown
  // "OpenGL 4.5 (Core Profile) Mesa ... on llvmpipe ..."
  std::string describe() const;
  // The frame drawn so far (call before swap), rows from the top, opaque.
  RgbaImage readPixels() const;
  void swap();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlFlavour flavour_ = GlFlavour::Desktop;
  bool vsync_ = false;
  bool ownsVideo_ = false;
};

}  // namespace hd::platform
