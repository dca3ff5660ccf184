/*
 * Owns an SDL window with its OpenGL context, from the choice of video driver to the final
 * release. Opening tries desktop GL and OpenGL ES in turn, makes the context current and sets
 * vsync, so the other methods can assume both handles exist. Sizes come in two units, window
 * points and drawable pixels, which differ on high-density displays. A frame is drawn to the back
 * buffer, can be read back there, and is then shown by the swap.
 */
#include "engine/platform/window/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

namespace hd::platform {

namespace {

// Asks for core 3.3 or ES 3.0. The window must have been created for the same profile; null means
// the driver could not provide the context.
void* createContext(SDL_Window* window, GlFlavour flavour) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      flavour == GlFlavour::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, flavour == GlFlavour::Es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  return SDL_GL_CreateContext(window);
}

}  // namespace

// Returns null with the reason in error, or a ready window with error cleared. Early returns
// destroy the partly built object, whose destructor releases whatever was made so far.
std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  // The first two hints stop SDL from echoing touches as mouse events and the reverse, so one
  // action is not reported twice. The others deliver Android's back button as a key and leave the
  // X11 compositor running.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display to open a window on (") + SDL_GetError() + ")";
      return nullptr;
    }
    // Remembered so that the destructor shuts video down only if it was started here.
    w->ownsVideo_ = true;
  }
  // Without a display SDL settles for its offscreen driver; a player would see nothing there.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  // An invisible driver is accepted when SDL_VIDEODRIVER names exactly that driver, which allows
  // deliberate runs without a display.
  if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
    error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers)";
    return nullptr;
  }
  // An offscreen surface must be asked for at its GL profile before the window exists, so
  // the profile goes first and the window is made for each try.
  const char* wanted = std::getenv("HD_GL");
  // HD_GL set to "es" tries ES first; with anything else desktop GL goes first. The other one
  // remains the fallback.
  const bool esFirst = wanted && std::strcmp(wanted, "es") == 0;
  const GlFlavour order[2] = {esFirst ? GlFlavour::Es : GlFlavour::Desktop, esFirst ? GlFlavour::Desktop : GlFlavour::Es};
  for (GlFlavour flavour : order) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        flavour == GlFlavour::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    // Failing to create the window ends the attempt, while failing to create a context moves on to
    // the next flavour.
    if (!w->window_) {
      error = std::string("the window could not be opened (") + SDL_GetError() + ")";
      return nullptr;
    }
    w->context_ = createContext(w->window_, flavour);
    if (w->context_) {
      w->flavour_ = flavour;
      break;
    }
    error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    SDL_DestroyWindow(w->window_);
    // Cleared so that the destructor does not destroy the same window again if no flavour works.
    w->window_ = nullptr;
  }
  if (!w->context_) return nullptr;
  // The swap interval belongs to the current context, so this comes before setVsync.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->setVsync(options.vsync);
  error.clear();
  return w;
}

// Releases in reverse order of creation; the checks cover a window whose opening stopped halfway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // At least 1 each way, so callers can divide by the size.
  return {float(std::max(w, 1)), float(std::max(h, 1))};
}

// A window 1280 points wide with 2560 pixels to draw on gives 2. A size of zero gives 1 instead of
// dividing by it.
Vec2 Window::pixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Vec2 drawable = drawableSize();
  return {w > 0 ? drawable.x / float(w) : 1.0f, h > 0 ? drawable.y / float(h) : 1.0f};
}

std::string Window::setIcon(const std::filesystem::path& png) {
  RgbaImage icon;
  if (std::string e = readPng(png, icon); !e.empty()) return e;
  // The surface borrows the pixels of icon, so icon must live until the surface is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return png.string() + ": " + SDL_GetError();
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  return "";
}

void Window::toggleFullscreen() {
  // The desktop kind of fullscreen keeps the display's own resolution.
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setFullscreen(bool on) {
  if (on != fullscreen()) toggleFullscreen();
}

void Window::setSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  if (!fullscreen()) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::setVsync(bool on) {
  // Tries adaptive sync first, where a late frame is shown at once, then ordinary vsync. The
  // member records what the driver accepted, not what was asked.
  if (on) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else vsync_ = SDL_GL_SetSwapInterval(0) != 0;  // stays on only where the driver refuses to turn it off
}

// The desktop flag includes the bit of ordinary fullscreen, so this is true for either kind.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Gives 0 when the rate cannot be found, so callers must handle that value.
int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::string Window::describe() const {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const std::string version = text(GL_VERSION);  // an ES context names itself "OpenGL ES ..."
  return (version.rfind("OpenGL", 0) == 0 ? "" : "OpenGL ") + version + " on " + text(GL_RENDERER);
}

// Reads the back buffer, so it must run after drawing and before swap, which leaves that buffer's
// contents undefined.
RgbaImage Window::readPixels() const {
  const Vec2 size = drawableSize();
  RgbaImage image;
  image.width = int(size.x);
  image.height = int(size.y);
  std::vector<std::uint8_t> raw(std::size_t(image.width) * std::size_t(image.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  image.pixels.resize(raw.size());
  const std::size_t row = std::size_t(image.width) * 4;
  // GL delivers the bottom row first and the image wants the top one first: with 3 rows, row 0
  // comes from raw row 2.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.pixels[std::size_t(y) * row], &raw[std::size_t(image.height - 1 - y) * row], row);
  // Blending can leave other alpha values in the buffer; the picture is made opaque, as it appears
  // on screen.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

void Window::swap() {
  // An offscreen (pbuffer) surface ignores the swap, so the frame's drawing is sent here.
  glFlush();
  SDL_GL_SwapWindow(window_);
}

}  // namespace hd::platform
