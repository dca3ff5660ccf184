#pragma once
// The desktop game around an engine: the window, drawing at the engine's render point, and
// the player's input at the start of each frame (mouse, touch, keyboard, game controllers,
// the window's own keys). Minimising or hiding the window sends the app pause notice (losing
// the focus only holds the game still) and either flushes the settings store; coming back
// sends the resume notice. Frames are paced to the game's target rate (60 unless it sets one).
//
// Keys: WASD / arrows walk or drive (Space brakes), E / Enter press the action button, Escape
// (Android back) is "back", P pauses, F11 or Alt+Enter toggles fullscreen, F12 saves a
// screenshot, Ctrl +/-/0 scale the UI, F3 shows frame figures. WASD, Space, E and P are the
// defaults of the remappable bindings (engine/input/key_bindings); the player's preferences
// (volumes, window, vsync, frame cap, UI scale) are read from the settings every frame and
// applied when they change.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_bindings.hpp"
#include "engine/platform/desktop/app_lifecycle.hpp"
#include "engine/platform/desktop/frame_renderer.hpp"
#include "engine/platform/input/control_keys.hpp"
#include "engine/platform/input/game_controllers.hpp"
#include "engine/platform/input/pointer_router.hpp"
#include "engine/platform/input/sdl_pointers.hpp"
#include "engine/platform/window/frame_pacer.hpp"
#include "engine/platform/window/window.hpp"
#include "engine/settings/preference_watch.hpp"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace hd::platform {

struct DesktopOptions {
  WindowOptions window;
  std::filesystem::path fontDir;
  std::filesystem::path iconFile;  // the window's icon, a PNG; none when empty
  std::filesystem::path screenshotDir;  // where F12 writes
  float uiScale = 1.0f;
  std::optional<float> renderScale;  // in place of the stored "RenderScale"
  // Given on the command line: they hold over the stored preferences for this start.
  bool sizeGiven = false;
  bool fullscreenGiven = false;
  bool uiScaleGiven = false;
};

class DesktopSession {
 public:
  // nullptr and `error` when there is no window or drawing cannot start.
  static std::unique_ptr<DesktopSession> open(const DesktopOptions& options, std::string& error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Runs after every frame played (the sound is fed there).
  std::function<void(Engine&)> afterFrame;
  // Runs before every frame played (a demo's bot decides there).
  std::function<void(Engine&)> beforeFrame;

  // Plays until the player closes the window or the game quits; `frameLimit` > 0 stops after
  // that many frames.
  void play(Engine& engine, std::int64_t frameLimit = 0);
  // play() in steps, for a host that hands out the frames itself (the browser's animation
  // frames): start, then while playing() either playFrame() or, while held(), answerEvents(),
  // and stop at the end (the settings store is flushed there).
  void startPlaying(Engine& engine);
  bool playing(Engine& engine) const;
  bool held(Engine& engine) const;
  void playFrame(Engine& engine);
  void answerEvents(Engine& engine);
  void stopPlaying(Engine& engine);
  // Asks the play to end after the frame being played.
  void quit() { quit_ = true; }
  double framesPerSecond() const { return fps_; }
  // Draws `frames` frames of `dt` seconds each without input and returns the last one (or
  // nothing, without `capture`).
  RgbaImage renderFrames(Engine& engine, std::int64_t frames, double dt, bool capture = true);
  // Waits until the GPU has drawn everything asked of it (for timing frames).
  void finishDrawing();

  Window& window() { return *window_; }
  const FrameRenderer& renderer() const { return renderer_; }
  FrameRenderer& renderer() { return renderer_; }
  float uiScale() const { return uiScale_; }
  // Seconds from open() until the first frame was on screen; negative before that.
  double firstFrameSeconds() const { return firstFrame_; }
  // Why the window has no icon of its own ("" when it has one, or none was asked for).
  const std::string& iconProblem() const { return iconProblem_; }

 private:
  DesktopSession() = default;
  void attach(Engine& engine, bool withInput);
  void detach(Engine& engine);
  void pollEvents(Engine& engine);
  void handleEvent(Engine& engine, const SDL_Event& event);
  void handleKey(Engine& engine, const SDL_KeyboardEvent& key, bool down);
  void handlePad(Engine& engine, PadButton button, bool down);
  void goBack(Engine& engine);
  void windowChanged(Engine& engine, WindowChange change);
  void applyHeldControls(Engine& engine);
  void applyPreferences(Engine& engine);
  void readBindings(Engine& engine);
  bool captureKey(Engine& engine, const SDL_KeyboardEvent& key);
  bool boundTo(ControlAction action, int scancode) const;
  void storeUiScale(Engine& engine, float scale);
  void draw(Engine& engine);
  void saveScreenshot(Engine& engine);
  float renderScale(Engine& engine);
  PointerSpace space() const;
  double now() const;

  std::unique_ptr<Window> window_;
  FrameRenderer renderer_;
  PointerRouter router_;
  SdlPointers pointers_;
  GameControllers pads_;
  ControlMapper controls_;
  KeyHeldButton actionKey_;
  KeyHeldButton actionPad_;
  FramePacer pacer_;
  PreferenceWatch preferences_;
  int frameCap_ = 60;  // 0: no cap of our own
  std::array<int, kControlActionCount> bound_{};  // scancodes, in ControlAction order
  std::vector<std::string> reportedBindings_;
  bool sizeGiven_ = false, fullscreenGiven_ = false, uiScaleGiven_ = false;
  std::filesystem::path screenshotDir_;
  std::string iconProblem_;
  float uiScale_ = 1.0f;
  std::optional<float> renderScaleOverride_;
  std::string reportedRenderScale_;  // the last stored value whose problem went to the log
  bool reportedShadows_ = false;
  AppLifecycle lifecycle_;
  bool quit_ = false;
  bool screenshotWanted_ = false;
  bool showStats_ = false;
  bool textInput_ = false;
  double openedAt_ = 0;
  double firstFrame_ = -1;
  double fps_ = 0;
  double last_ = 0;  // when the last frame started
  double fpsWindowStart_ = 0;
  int fpsFrames_ = 0;
};

}  // namespace hd::platform
