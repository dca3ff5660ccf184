#pragma once
// The menu's shop panel: shown by the menu's shop control, closed by its own close control.
#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class Shopping : public hd::Behaviour {
 public:
  static inline Shopping* instance = nullptr;

  hd::GameObject* Shop = nullptr;

  Shopping() { wantsUpdate_ = false; }
  void start() override;
  void onDestroy() override;

  void ShowShop();
  void HideShop();
  void PlayButtonClick();

  static void reflect();
};
