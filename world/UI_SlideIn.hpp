#pragma once
// A menu panel that slides in from one screen away each time it is shown, covering a fixed
// share (`smooth`) of the remaining distance every frame; CloseWindow sends vertical panels
// up and out of view.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace hd {
class RectTransform;
}

class UI_SlideIn : public hd::Behaviour {
 public:
  enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

  SlideType slideType = SlideType::FromBottom;
  hd::RectTransform* rectObject = nullptr;
  hd::Vec2 anchoredPosition{0.0f};  // where the panel rests
  hd::Vec2 startingPosition{0.0f};  // where it is now, on its way
  float smooth = 0.0f;

  void awake() override;
  void onEnable() override;
  void update() override;
  void OpenWindow();
  void CloseWindow();

  static void reflect();
};
