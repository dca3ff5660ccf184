#pragma once
// The settings panel of the main menu and of the pause panel: music and effects volume, the
// window (fullscreen, size), vsync, the frame cap, the render and UI scales, the driving
// controls and the key bindings. Every choice is stored at once (a choice of two keys in one
// transaction) and the desktop applies it from the store the next frame; the panel reads its
// labels back from the store every frame, so a change made elsewhere (F11, Ctrl +/-) shows.
// A key binding waits for the next key pressed (Escape cancels).
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace hd

class SettingsPanel : public hd::Behaviour {
 public:
  hd::GameObject* Panel = nullptr;      // the panel this controls (shown by Show, hidden by Hide)
  hd::GameObject* KeysPanel = nullptr;  // the key bindings, over the panel
  hd::Slider* MusicVolumeSlider = nullptr;
  hd::Slider* EffectsVolumeSlider = nullptr;
  hd::Text* FullscreenValue = nullptr;
  hd::Text* WindowSizeValue = nullptr;
  hd::Text* VsyncValue = nullptr;
  hd::Text* FrameCapValue = nullptr;
  hd::Text* RenderScaleValue = nullptr;
  hd::Text* UiScaleValue = nullptr;
  // The driving-control choices, tinted by the stored style (left empty where another tints them).
  hd::Image* ButtonsOption = nullptr;
  hd::Image* WheelOption = nullptr;
  std::vector<hd::Text*> KeyValues;  // one per control, in the bindings' order
  hd::Text* KeyMessage = nullptr;

  void onEnable() override;
  void update() override;
  void onDisable() override;

  void Show();
  void Hide();
  void MusicVolumeChanged();
  void EffectsVolumeChanged();
  void ToggleFullscreen();
  void NextWindowSize();
  void ToggleVsync();
  void NextFrameCap();
  void NextRenderScale();
  void NextUiScale();
  void ShowKeys();
  void HideKeys();
  // Waits for the key to bind to the control at `index` (0 Forward ... 6 Pause).
  void BindKey(int index);
  void DefaultKeys();

  static void reflect();

 private:
  void refresh();
  void refreshKeys();
  void showSliders();
  void cancelCapture();
  void buttonClicked();
};
