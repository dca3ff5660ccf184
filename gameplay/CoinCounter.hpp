#pragma once
// The reward line of the level's completion panel: each time the panel comes up the coins
// count up from 0 to `amount` over `seconds` of real time, landing on the amount exactly, in
// the label's own words: `prefix`, the number, `suffix` ("+450 coins").
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/tween/tween.hpp"

namespace hd {
class AudioSource;
class Text;
}  // namespace hd

class CoinCounter : public hd::Behaviour {
 public:
  int amount = 450;
  float seconds = 1.2f;
  std::string prefix = "+";
  std::string suffix = " coins";
  hd::AudioSource* landed = nullptr;  // played once the count reaches the amount

  CoinCounter() { wantsUpdate_ = false; }
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  int shown() const { return shown_; }

  static void reflect();

 private:
  void show(int coins);

  hd::Text* label_ = nullptr;
  int shown_ = 0;
  hd::Tween count_;
};
