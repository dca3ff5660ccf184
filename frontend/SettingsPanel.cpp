/*
 * Control handlers work out a new value and write it to the settings store, while refresh()
 * derives the value labels from the store on enable, on Show and on every update, so a handler
 * need not touch the label it changes. The volume sliders are set from the store only on enable
 * and on Show, which leaves them alone while the player drags. Rebinding runs through the engine's
 * shared KeyCapture: BindKey fills in the awaited action and its prompt, refreshKeys displays
 * them, and cancelCapture ends the wait when the key list or the panel closes.
 */
#include "frontend/SettingsPanel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/settings/player_preferences.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicle/driving_controls.hpp"
#include "frontend/SettingsKeys.hpp"

using hd::engine;

namespace {

struct RenderScaleChoice {
  std::string_view stored, shown;
};
// The order is the order of the cycle, 1 to 0.75 to 0.5 and back to 1. The first entry also
// follows a stored text that is not listed.
constexpr std::array<RenderScaleChoice, 3> kRenderScales{{{"1", "100%"}, {"0.75", "75%"}, {"0.5", "50%"}}};

void setText(hd::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

std::string onOff(bool on) { return on ? "On" : "Off"; }

// The choice after `current` in `choices`, or the first one when `current` is none of them.
template <class T, std::size_t N, class Same>
const T& nextOf(const T (&choices)[N], Same same) {
  const T* at = std::find_if(std::begin(choices), std::end(choices), same);
  // Testing for the end first keeps at + 1 inside the array's bounds. With three choices, a match
  // at index 0 gives index 1, while a match at index 2 or no match gives index 0.
  return at == std::end(choices) || at + 1 == std::end(choices) ? choices[0] : at[1];
}

// Rounds to the nearest percent, so 0.756 becomes 76 and not 75. The slider must not be null; both
// callers test it first.
int percentOf(const hd::Slider* slider) { return int(std::lround(std::clamp(slider->value(), 0.0f, 1.0f) * 100.0f)); }

// Any key name the desktop may know; the desktop checks its own names when it reads them.
bool anyKey(std::string_view name) { return !name.empty(); }

}  // namespace

void SettingsPanel::onEnable() {
  showSliders();
  refresh();
}

void SettingsPanel::update() { refresh(); }

// A wait for a key ends with the panel, so the next key pressed does its usual work.
void SettingsPanel::onDisable() { cancelCapture(); }

void SettingsPanel::Show() {
  buttonClicked();
  if (Panel) Panel->setActive(true);
  // The panel opens with the key list closed, even if the list was left open when the panel was
  // hidden.
  if (KeysPanel) KeysPanel->setActive(false);
  showSliders();
  refresh();
}

void SettingsPanel::Hide() {
  buttonClicked();
  // Hiding Panel need not disable this component, which may sit on another object, so the wait is
  // ended here as well as in onDisable.
  cancelCapture();
  if (Panel) Panel->setActive(false);
}

void SettingsPanel::showSliders() {
  const hd::PlayerPreferences p = hd::readPreferences(engine().settings()).preferences;
  // A stored 80 puts the slider at 0.8. Setting it without notification keeps a mere display of
  // the stored volume from counting as a change by the player.
  if (MusicVolumeSlider) MusicVolumeSlider->setValueWithoutNotify(float(p.musicVolume) / 100.0f);
  if (EffectsVolumeSlider) EffectsVolumeSlider->setValueWithoutNotify(float(p.effectsVolume) / 100.0f);
}

void SettingsPanel::MusicVolumeChanged() {
  if (MusicVolumeSlider) keys::MusicVolume.set(percentOf(MusicVolumeSlider));
}

void SettingsPanel::EffectsVolumeChanged() {
  if (EffectsVolumeSlider) keys::EffectsVolume.set(percentOf(EffectsVolumeSlider));
}

void SettingsPanel::ToggleFullscreen() {
  buttonClicked();
  // Flips the stored state and not one remembered here, so a press after F11 still goes the right
  // way.
  keys::Fullscreen.set(hd::readPreferences(engine().settings()).preferences.fullscreen ? 0 : 1);
}

void SettingsPanel::NextWindowSize() {
  buttonClicked();
  const hd::PlayerPreferences p = hd::readPreferences(engine().settings()).preferences;
  // Both dimensions have to match. A stored size that differs from every choice, if only in
  // height, moves on to the first choice.
  const hd::WindowSize& next = nextOf(hd::kWindowSizeChoices, [&](const hd::WindowSize& s) {
    return s.width == p.windowWidth && s.height == p.windowHeight;
  });
  // One transaction, so a crash cannot leave the new width paired with the old height.
  keys::batch([&] {
    keys::WindowWidth.set(next.width);
    keys::WindowHeight.set(next.height);
  });
}

void SettingsPanel::ToggleVsync() {
  buttonClicked();
  keys::Vsync.set(hd::readPreferences(engine().settings()).preferences.vsync ? 0 : 1);
}

void SettingsPanel::NextFrameCap() {
  buttonClicked();
  const int cap = hd::readPreferences(engine().settings()).preferences.frameCap;
  keys::FrameCap.set(nextOf(hd::kFrameCapChoices, [&](int c) { return c == cap; }));
}

void SettingsPanel::NextRenderScale() {
  buttonClicked();
  const std::string stored = keys::RenderScale.get();
  // nextOf takes built-in arrays only and kRenderScales is a std::array, so the same wrap-round is
  // written out here. Texts are compared, not numbers: "0.50" does not match "0.5" and is followed
  // by "1".
  const RenderScaleChoice* at = std::find_if(kRenderScales.begin(), kRenderScales.end(),
                                             [&](const RenderScaleChoice& c) { return c.stored == stored; });
  const bool last = at == kRenderScales.end() || at + 1 == kRenderScales.end();
  keys::RenderScale.set(std::string(last ? kRenderScales[0].stored : at[1].stored));
}

void SettingsPanel::NextUiScale() {
  buttonClicked();
  const int scale = hd::readPreferences(engine().settings()).preferences.uiScalePercent;
  keys::UiScalePercent.set(nextOf(hd::kUiScaleChoices, [&](int c) { return c == scale; }));
}

void SettingsPanel::ShowKeys() {
  buttonClicked();
  if (KeysPanel) KeysPanel->setActive(true);
  // Set before refreshKeys, so that a message still held by the capture replaces this general
  // hint.
  setText(KeyMessage, "Tap a control, then press its new key");
  refreshKeys();
}

void SettingsPanel::HideKeys() {
  buttonClicked();
  cancelCapture();
  if (KeysPanel) KeysPanel->setActive(false);
}

void SettingsPanel::BindKey(int index) {
  buttonClicked();
  // Checked before the capture is touched: a wrong index logs an error and leaves a wait already
  // under way as it was.
  if (index < 0 || index >= hd::kControlActionCount) {
    engine().log().error("SettingsPanel: no control " + std::to_string(index));
    return;
  }
  hd::KeyCapture& capture = engine().input().keyCapture;
  // Nothing is stored at this point. Choosing a second control before pressing a key simply moves
  // the wait to that control, and the next refresh shows the change.
  capture.waiting = hd::kControlActions[std::size_t(index)].action;
  capture.message = "Press a key for " + std::string(hd::kControlActions[std::size_t(index)].label) +
                    " (Escape cancels)";
}

void SettingsPanel::DefaultKeys() {
  buttonClicked();
  // Cancelling a wait also clears its prompt, which refreshKeys would otherwise write over the
  // message set below.
  cancelCapture();
  hd::KeyBindings().write(engine().settings());
  setText(KeyMessage, "Every control is back on its default key");
}

void SettingsPanel::cancelCapture() {
  hd::KeyCapture& capture = engine().input().keyCapture;
  // Wait and prompt are reset together. When no key is awaited the capture is left alone,
  // including any message it still holds.
  if (capture.waiting) capture = hd::KeyCapture{};
}

void SettingsPanel::refresh() {
  // One reading of the preferences serves the labels below, apart from the render scale and
  // driving style, which are read separately.
  const hd::PlayerPreferences p = hd::readPreferences(engine().settings()).preferences;
  setText(FullscreenValue, onOff(p.fullscreen));
  setText(WindowSizeValue, std::to_string(p.windowWidth) + " x " + std::to_string(p.windowHeight));
  setText(VsyncValue, onOff(p.vsync));
  setText(FrameCapValue, p.frameCap == 0 ? std::string("None") : std::to_string(p.frameCap));
  const std::string stored = keys::RenderScale.get();
  const auto scale = std::find_if(kRenderScales.begin(), kRenderScales.end(),
                                  [&](const RenderScaleChoice& c) { return c.stored == stored; });
  // A stored scale outside the list is shown as its raw text, so "0.6" appears as "0.6" and not as
  // a percentage.
  setText(RenderScaleValue, scale != kRenderScales.end() ? std::string(scale->shown) : stored);
  setText(UiScaleValue, std::to_string(p.uiScalePercent) + "%");
  const bool wheel = hd::storedDrivingStyle() == hd::DrivingStyle::SteeringWheel;
  if (ButtonsOption) ButtonsOption->color = wheel ? hd::Color::white() : hd::Color::green();
  if (WheelOption) WheelOption->color = wheel ? hd::Color::green() : hd::Color::white();
  // Runs every frame, so the bindings are read only while the key list is actually visible.
  if (KeysPanel && KeysPanel->activeInHierarchy()) refreshKeys();
}

void SettingsPanel::refreshKeys() {
  std::vector<std::string> ignored;
  const hd::KeyBindings bindings = hd::KeyBindings::read(engine().settings(), anyKey, ignored);
  const hd::KeyCapture& capture = engine().input().keyCapture;
  // Stops at the shorter of the two lists, so a scene with five labels shows the first five
  // controls. Labels are matched by position and must follow the order of kControlActions.
  for (std::size_t i = 0; i < KeyValues.size() && i < std::size(hd::kControlActions); ++i) {
    const hd::ControlAction action = hd::kControlActions[i].action;
    setText(KeyValues[i], capture.waiting == action ? std::string("...") : bindings.keyOf(action));
  }
  // An empty message leaves the text from ShowKeys or DefaultKeys standing.
  if (!capture.message.empty()) setText(KeyMessage, capture.message);
}

void SettingsPanel::buttonClicked() {
  // The click sound comes from an audio source on this component's own object; without one, the
  // controls work silently.
  if (auto* source = gameObject()->getComponent<hd::AudioSource>()) source->play();
}

// Registers the fields and control handlers under these strings. A new one needs its own entry to
// be found by name; the private helpers and the lifecycle overrides are not listed.
void SettingsPanel::reflect() {
  hd::TypeRegistry::global()
      .add<SettingsPanel>("SettingsPanel")
      .base<hd::Component>()
      .field("Panel", &SettingsPanel::Panel)
      .field("KeysPanel", &SettingsPanel::KeysPanel)
      .field("MusicVolumeSlider", &SettingsPanel::MusicVolumeSlider)
      .field("EffectsVolumeSlider", &SettingsPanel::EffectsVolumeSlider)
      .field("FullscreenValue", &SettingsPanel::FullscreenValue)
      .field("WindowSizeValue", &SettingsPanel::WindowSizeValue)
      .field("VsyncValue", &SettingsPanel::VsyncValue)
      .field("FrameCapValue", &SettingsPanel::FrameCapValue)
      .field("RenderScaleValue", &SettingsPanel::RenderScaleValue)
      .field("UiScaleValue", &SettingsPanel::UiScaleValue)
      .field("ButtonsOption", &SettingsPanel::ButtonsOption)
      .field("WheelOption", &SettingsPanel::WheelOption)
      .field("KeyValues", &SettingsPanel::KeyValues)
      .field("KeyMessage", &SettingsPanel::KeyMessage)
      .method("Show", &SettingsPanel::Show)
      .method("Hide", &SettingsPanel::Hide)
      .method("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged)
      .method("EffectsVolumeChanged", &SettingsPanel::EffectsVolumeChanged)
      .method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .method("NextWindowSize", &SettingsPanel::NextWindowSize)
      .method("ToggleVsync", &SettingsPanel::ToggleVsync)
      .method("NextFrameCap", &SettingsPanel::NextFrameCap)
      .method("NextRenderScale", &SettingsPanel::NextRenderScale)
      .method("NextUiScale", &SettingsPanel::NextUiScale)
      .method("ShowKeys", &SettingsPanel::ShowKeys)
      .method("HideKeys", &SettingsPanel::HideKeys)
      .method("BindKey", &SettingsPanel::BindKey)
      .method("DefaultKeys", &SettingsPanel::DefaultKeys);
}
