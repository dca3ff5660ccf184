/*
 * Joins the engine to an SDL window: it opens the window and renderer, turns events, gamepads and
 * stored settings into engine input, and draws and paces the frames. play() runs the interactive
 * loop, while renderFrames() runs a set number of fixed steps without input. Both attach hooks to
 * the engine that capture this session, and detach them at the end. The router's focused field is
 * shared state that decides whether keys type or control the game.
 */
#include "engine/platform/desktop/desktop_session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <SDL.h>
#include "engine/platform/gl/gl_api.hpp"
#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/render/render_scale.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"

namespace hd::platform {

namespace {

constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not a leap in game time

std::string screenshotName() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return fmt::format("hearthday-{}.png", stamp);
}

// SDL needs a terminated C string, which a string_view does not promise, hence the copy.
bool sdlKnowsKey(std::string_view name) {
  return SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::open(const DesktopOptions& options, std::string& error) {
  std::unique_ptr<DesktopSession> s(new DesktopSession());
  // Set first, since the first frame's time and the renderer's real time are counted from here.
  s->openedAt_ = s->now();
  s->window_ = Window::open(options.window, error);
  if (!s->window_) return nullptr;
  // A bad icon is only remembered; the session opens all the same.
  if (!options.iconFile.empty()) s->iconProblem_ = s->window_->setIcon(options.iconFile);
  // The renderer comes after the window because it needs the window's GL flavour. On failure the
  // half-built session is destroyed by its unique_ptr.
  if (std::string e = s->renderer_.init(s->window_->flavour(), options.fontDir); !e.empty()) {
    error = "drawing cannot start: " + e;
    return nullptr;
  }
  s->screenshotDir_ = options.screenshotDir;
  s->uiScale_ = options.uiScale;
  s->renderScaleOverride_ = options.renderScale;
  s->sizeGiven_ = options.sizeGiven;
  s->fullscreenGiven_ = options.fullscreenGiven;
  s->uiScaleGiven_ = options.uiScaleGiven;
  // If the gamepad subsystem fails to start, the game opens without pads.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) s->pads_.start();
  // Starts with text input off; pollEvents() turns it on when a field takes the focus.
  SDL_StopTextInput();
  return s;
}

DesktopSession::~DesktopSession() = default;

// Seconds from an arbitrary origin, so only differences between two readings mean anything.
double DesktopSession::now() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Built anew for each event, so a resize or a new UI scale applies at once.
PointerSpace DesktopSession::space() const { return PointerSpace{window_->drawableSize(), uiScale_}; }

// The hooks hold references to both objects, so detach() must run before either is destroyed.
void DesktopSession::attach(Engine& engine, bool withInput) {
  if (!reportedShadows_ && !renderer_.shadowProblem().empty())
    engine.log().error("Drawing without the sun's shadows: " + renderer_.shadowProblem());
  // Set even when there was no problem, so the check is made on the first attach only.
  reportedShadows_ = true;
  if (withInput) engine.hooks.pollEvents = [this, &engine] { pollEvents(engine); };
  engine.hooks.render = [this, &engine] { draw(engine); };
}

void DesktopSession::detach(Engine& engine) {
  engine.hooks.pollEvents = nullptr;
  engine.hooks.render = nullptr;
}

void DesktopSession::draw(Engine& engine) {
  FrameInput in;
  in.window = window_->drawableSize();
  in.uiScale = uiScale_;
  in.mouse = pointers_.mouse();
  in.focused = router_.focusedField();
  in.realTime = now() - openedAt_;
  in.renderScale = renderScale(engine);
  // Read before this frame is drawn, so the counts are those of the previous draw.
  if (showStats_) {
    const FrameStats& s = renderer_.stats();
    in.statsLine = fmt::format("{:.0f} fps  {} meshes  {} widgets  {} texts  {}", fps_, s.sceneInstances, s.widgets,
                               s.textTextures, window_->describe());
  }
  renderer_.draw(engine, in);
}

float DesktopSession::renderScale(Engine& engine) {
  // A scale given at start wins over the stored one, and is clamped to the allowed range.
  if (renderScaleOverride_) return std::clamp(*renderScaleOverride_, kSmallestRenderScale, kLargestRenderScale);
  const RenderScaleReading stored = storedRenderScale(engine.settings());
  // Read every frame, so a change in the settings shows at once; a bad value is logged once.
  if (!stored.problem.empty() && stored.problem != reportedRenderScale_) engine.log().error(stored.problem);
  // An empty problem is remembered too, so a fault that goes away and returns is logged again.
  reportedRenderScale_ = stored.problem;
  return stored.scale;
}

void DesktopSession::pollEvents(Engine& engine) {
  engine.screen().width = int(window_->drawableSize().x);
  engine.screen().height = int(window_->drawableSize().y);
  // Preferences and bindings are read before the events, so each key is judged by the current
  // settings.
  applyPreferences(engine);
  readBindings(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(engine, event);
  // Typing goes to the focused field only; the platform's text input follows the focus.
  const bool typing = router_.focusedField() != nullptr;
  // SDL is called only when the focus state changes, not every frame.
  if (typing != textInput_) {
    if (typing) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInput_ = typing;
  }
  // Runs after the queue is drained, so keys pressed or released this frame already count.
  applyHeldControls(engine);
  router_.publishTouches(engine.input());
}

void DesktopSession::applyPreferences(Engine& engine) {
  // Asked before read(), so the answer describes the reading about to be made.
  const bool first = preferences_.first();
  const PreferenceChanges c = preferences_.read(engine.settings(), engine.log());
  const PlayerPreferences& p = preferences_.current();
  // Stored as percent, used as a fraction: 80 becomes 0.8.
  if (c.volumes) {
    engine.audio().musicVolume = float(p.musicVolume) / 100.0f;
    engine.audio().effectsVolume = float(p.effectsVolume) / 100.0f;
  }
  // What the command line asked for holds for this start; a later choice in the settings applies.
  if (c.fullscreen && !(first && fullscreenGiven_)) window_->setFullscreen(p.fullscreen);
  if (c.windowSize && !(first && sizeGiven_)) window_->setSize(p.windowWidth, p.windowHeight);
  if (c.vsync) window_->setVsync(p.vsync);
  if (c.frameCap) frameCap_ = p.frameCap;
  if (c.uiScale && !(first && uiScaleGiven_)) uiScale_ = float(p.uiScalePercent) / 100.0f;
}

void DesktopSession::readBindings(Engine& engine) {
  std::vector<std::string> problems;
  // Read on every poll, so a rebinding works at once. The problem list is compared with the last
  // one to avoid logging the same faults each frame.
  const KeyBindings bindings = KeyBindings::read(engine.settings(), sdlKnowsKey, problems);
  if (problems != reportedBindings_)
    for (const std::string& problem : problems) engine.log().error(problem);
  reportedBindings_ = std::move(problems);
  for (const ControlActionInfo& info : kControlActions)
    bound_[std::size_t(info.action)] = SDL_GetScancodeFromName(bindings.keyOf(info.action).c_str());
}

bool DesktopSession::boundTo(ControlAction action, int scancode) const {
  // An action without a usable key holds the unknown scancode; without this test, any key SDL
  // cannot identify would trigger it.
  return scancode != SDL_SCANCODE_UNKNOWN && bound_[std::size_t(action)] == scancode;
}

// While the settings panel waits for a key to bind, the next key pressed is that key.
bool DesktopSession::captureKey(Engine& engine, const SDL_KeyboardEvent& key) {
  KeyCapture& capture = engine.input().keyCapture;
  if (!capture.waiting) return false;
  // Keys are offered by scancode name, the same form readBindings() turns back into scancodes.
  return offerKey(capture, engine.settings(), SDL_GetScancodeName(key.keysym.scancode), sdlKnowsKey);
}

void DesktopSession::applyHeldControls(Engine& engine) {
  // Stays empty while typing, unfocused or waiting for a key to bind. It is still applied below,
  // so movement stops instead of sticking.
  HeldControls held;
  if (!router_.focusedField() && lifecycle_.focused() && !engine.input().keyCapture.waiting) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto on = [&](ControlAction a, SDL_Scancode arrow) {
      const int k = bound_[std::size_t(a)];
      // The range check guards the index into SDL's key array. A fixed arrow key works beside the
      // bound one; the unknown scancode, being zero, means there is none.
      return (k > SDL_SCANCODE_UNKNOWN && k < SDL_NUM_SCANCODES && keys[k]) || (arrow && keys[arrow]);
    };
    // Opposite keys cancel: right alone gives 1, left alone -1, both 0.
    held.direction.x = float(on(ControlAction::Right, SDL_SCANCODE_RIGHT)) - float(on(ControlAction::Left, SDL_SCANCODE_LEFT));
    held.direction.y = float(on(ControlAction::Forward, SDL_SCANCODE_UP)) - float(on(ControlAction::Backward, SDL_SCANCODE_DOWN));
    held.brake = on(ControlAction::Brake, SDL_SCANCODE_UNKNOWN);
    pads_.addHeld(held);
  }
  controls_.apply(engine, held);
}

void DesktopSession::handleEvent(Engine& engine, const SDL_Event& event) {
  // Pointers get each event first, then the pads; what one of them takes goes no further.
  if (pointers_.handle(engine, router_, event, space(), window_->pixelsPerPoint())) return;
  bool pressed = false;
  if (PadButton b = pads_.handle(event, pressed); b != PadButton::None) return handlePad(engine, b, pressed);
  switch (event.type) {
    // Only sets a flag; the loop in play() ends when it next checks playing().
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(engine, event.key, event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT:
      if (InputField* field = router_.focusedField()) field->typeText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (auto change = windowChangeOf(event.window.event)) windowChanged(engine, *change);
      break;
    default: break;
  }
}

// The order of the checks is the priority: releases, key capture, repeats, window shortcuts, the
// focused field, back, and last the game's own controls.
void DesktopSession::handleKey(Engine& engine, const SDL_KeyboardEvent& key, bool down) {
  const SDL_Keycode k = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0, ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  const int code = key.keysym.scancode;
  const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
  // Enter always works as the action key, except with Alt, which makes it the fullscreen shortcut.
  const bool action = boundTo(ControlAction::Action, code) || (enter && !alt);
  // Handled before any other check, so a button pressed earlier is let go even if a field or an ad
  // has since taken over.
  if (!down) {
    if (action) actionKey_.release();
    return;
  }
  // Comes before the shortcuts, so that a key such as F11 is offered for binding first.
  if (!key.repeat && !router_.focusedField() && captureKey(engine, key)) return;
  // Of the repeats only backspace counts; otherwise holding F11 would keep flipping the window.
  if (key.repeat) {
    if (k == SDLK_BACKSPACE)
      if (InputField* field = router_.focusedField()) field->backspace();
    return;
  }
  if (k == SDLK_F11 || (enter && alt)) {
    window_->toggleFullscreen();
    engine.settings().setInt(kFullscreenKey, window_->fullscreen() ? 1 : 0);  // the settings panel shows it
    return;
  }
  if (k == SDLK_F12) {
    // Only a request: playFrame() takes the picture once the frame is drawn.
    screenshotWanted_ = true;
    return;
  }
  if (k == SDLK_F3) {
    showStats_ = !showStats_;
    return;
  }
  // Each press multiplies by 1.1, so 1.0 becomes 1.1 and then 1.21.
  if (ctrl && (k == SDLK_EQUALS || k == SDLK_PLUS || k == SDLK_KP_PLUS)) return storeUiScale(engine, uiScale_ * 1.1f);
  if (ctrl && (k == SDLK_MINUS || k == SDLK_KP_MINUS)) return storeUiScale(engine, uiScale_ / 1.1f);
  if (ctrl && k == SDLK_0) return storeUiScale(engine, 1.0f);
  // The field takes every remaining key, so typing cannot press buttons or pause. The characters
  // themselves arrive as text input events.
  if (InputField* field = router_.focusedField()) {
    if (k == SDLK_BACKSPACE) field->backspace();
    if (enter || k == SDLK_ESCAPE || k == SDLK_TAB) router_.clearFocus();
    return;
  }
  // Stands before the ad check because going back is also how an ad is closed.
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return goBack(engine);
  if (engine.service<hd::AdsService>().screen().showing()) return;  // the ad covers the game's own controls
  // Pressed here and released on key up, so the button sees a real hold.
  if (action) return actionKey_.press(actionButton(engine));
  if (boundTo(ControlAction::Pause, code) || k == SDLK_PAUSE)
    if (Button* b = pauseToggleButton(engine)) b->click();
}

void DesktopSession::storeUiScale(Engine& engine, float scale) {
  uiScale_ = std::clamp(scale, float(kUiScaleRange.min) / 100.0f, float(kUiScaleRange.max) / 100.0f);
  // Stored as a whole percent: 1.331 is saved as 133. Rounding stops a float just below a whole
  // percent from losing one.
  engine.settings().setInt(kUiScaleKey, int(std::lround(uiScale_ * 100.0f)));
}

void DesktopSession::handlePad(Engine& engine, PadButton button, bool down) {
  if (button == PadButton::Action) {
    // A release always goes through, but a press is ignored while an ad is showing.
    if (!down) actionPad_.release();
    else if (!engine.service<hd::AdsService>().screen().showing()) actionPad_.press(actionButton(engine));
    return;
  }
  if (!down) return;
  if (button == PadButton::Back) goBack(engine);
  if (button == PadButton::Pause && !engine.service<hd::AdsService>().screen().showing())
    if (Button* b = pauseToggleButton(engine)) b->click();
}

void DesktopSession::goBack(Engine& engine) {
  if (engine.service<hd::AdsService>().screen().showing()) {
    engine.service<hd::AdsService>().screen().close();  // refused (and harmless) while the ad is still opening
    return;
  }
  // The interface is collected afresh, so the button found belongs to what is on screen now; with
  // no back button, nothing happens.
  if (Button* b = backButton(collectUiNodes(engine, window_->drawableSize(), uiScale_))) b->click();
}

void DesktopSession::windowChanged(Engine& engine, WindowChange change) {
  // Once the focus is gone, the matching key and pointer releases may go to another window, so
  // everything held is let go here.
  lifecycle_.handle(engine, change, [this] {
    router_.cancelAll();
    pointers_.forget();
    actionKey_.release();
    actionPad_.release();
  });
}

void DesktopSession::saveScreenshot(Engine& engine) {
  std::error_code ec;
  // The error code form does not throw; if the folder is missing, writing the file fails and that
  // is logged.
  std::filesystem::create_directories(screenshotDir_, ec);
  const std::filesystem::path file = screenshotDir_ / screenshotName();
  if (std::string error = writePng(file, window_->readPixels()); !error.empty())
    engine.log().error("Screenshot failed: " + error);
  else
    engine.log().info("Screenshot saved to " + file.string());
}

// Runs until a quit is asked for or the frame limit is reached; a limit of zero or less means
// none. Held turns do not count as frames.
void DesktopSession::play(Engine& engine, std::int64_t frameLimit) {
  startPlaying(engine);
  double period = 0;  // how long frames take, swap included, smoothed
  for (std::int64_t frames = 0; playing(engine);) {
    if (held(engine)) {
      // Held like a phone app in the background (and, without the notices, while another
      // window has the focus): only the window's events are answered.
      SDL_Event event;
      // Sleeps until an event or 100 ms, so a held game uses little processor time while quit
      // requests are still noticed.
      if (SDL_WaitEventTimeout(&event, 100)) handleEvent(engine, event);
      // Keeps the held time out of the next frame's step.
      last_ = now();
      continue;
    }
    const double start = now();
    playFrame(engine);
    if (frameLimit > 0 && ++frames >= frameLimit) break;
    // With vsync on a display no faster than the target the swap already waits, unless the
    // frames show that it does not (some drivers take the swap interval and ignore it).
    period = period * 0.9 + (now() - start) * 0.1;
    // With an interval of 1/60 s, a 60 Hz display qualifies once the smoothed period passes about
    // 14.2 ms, but a 144 Hz one does not. The period starts at zero, so the first frames use the
    // delay.
    const bool swapPaces = window_->vsync() && window_->refreshRate() > 0 &&
                           window_->refreshRate() <= int(1.0 / pacer_.interval()) + 1 &&
                           period > pacer_.interval() * 0.85;
    const double wait = pacer_.waitAfterFrame(now());
    // A frame cap of zero means no delay. SDL_Delay takes whole milliseconds, so 0.0162 s waits 16
    // ms and tiny waits are skipped.
    if (!swapPaces && frameCap_ > 0 && wait > 0.0005) SDL_Delay(Uint32(wait * 1000.0));
  }
  stopPlaying(engine);
}

void DesktopSession::startPlaying(Engine& engine) {
  attach(engine, true);
  // Time spent loading before play must not count as the first frame's step.
  last_ = now();
  fpsWindowStart_ = last_;
  fpsFrames_ = 0;
}

bool DesktopSession::playing(Engine& engine) const { return !quit_ && !engine.app().quitRequested(); }

bool DesktopSession::held(Engine& engine) const {
  // runInBackground excuses only a lost focus; a minimised or hidden window is held regardless.
  return lifecycle_.inBackground() || (!lifecycle_.focused() && !engine.app().runInBackground);
}

// Answers the waiting events without running a frame, and restarts the frame clock so the time
// until now is not played.
void DesktopSession::answerEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(engine, event);
  last_ = now();
}

void DesktopSession::playFrame(Engine& engine) {
  const double start = now();
  // A three-second stall advances the game by 0.1 s only, and a step is never negative.
  const double dt = std::clamp(start - last_, 0.0, kLongestFrame);
  last_ = start;
  // Set each frame, so a new cap or target rate applies at once.
  pacer_.setRate(frameCap_ > 0 ? frameCap_ : engine.app().targetFrameRate);
  if (beforeFrame) beforeFrame(engine);
  engine.frame(dt);
  if (afterFrame) afterFrame(engine);
  // Must come before the swap, after which the back buffer's contents are undefined.
  if (screenshotWanted_) {
    screenshotWanted_ = false;
    saveScreenshot(engine);
  }
  window_->swap();
  // Negative until the first swap, so this is recorded once.
  if (firstFrame_ < 0) firstFrame_ = now() - openedAt_;
  ++fpsFrames_;
  // Averaged over at least half a second: 30 frames in 0.5 s read as 60.
  if (now() - fpsWindowStart_ >= 0.5) {
    fps_ = fpsFrames_ / (now() - fpsWindowStart_);
    fpsWindowStart_ = now();
    fpsFrames_ = 0;
  }
}

void DesktopSession::stopPlaying(Engine& engine) {
  detach(engine);
  // Changes made during play are written out before control returns to the caller.
  engine.settings().flush();
}

// Blocks until GL has completed every command issued so far.
void DesktopSession::finishDrawing() { glFinish(); }

// A fixed step makes the game's time independent of how long drawing takes. Without capture, or
// with zero frames, the returned image is empty.
RgbaImage DesktopSession::renderFrames(Engine& engine, std::int64_t frames, double dt, bool capture) {
  attach(engine, false);
  // pollEvents(), which sets the size during play, is not attached here.
  engine.screen().width = int(window_->drawableSize().x);
  engine.screen().height = int(window_->drawableSize().y);
  RgbaImage last;
  for (std::int64_t i = 0; i < frames; ++i) {
    engine.frame(dt);
    // Only the last frame is read back, and before its swap.
    if (capture && i + 1 == frames) last = window_->readPixels();
    window_->swap();
    if (firstFrame_ < 0) firstFrame_ = now() - openedAt_;
  }
  detach(engine);
  return last;
}

}  // namespace hd::platform
