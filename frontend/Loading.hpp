#pragma once
// The stand-alone loading screen: loads "Menu" in the background and lets it in once the
// load is ready and the bar, filling by a tenth per second, is full.
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class Slider;
class Text;
}  // namespace hd

class Loading : public hd::Behaviour {
 public:
  hd::Slider* LoadingSlider = nullptr;
  hd::Text* LoadingText = nullptr;

  Loading() { wantsUpdate_ = false; }
  void start() override;

  // "<size=30>N%</size>" for a bar at `value` (0..1), N rounded to a whole number.
  static std::string percentText(float value);

  static void reflect();

 private:
  hd::Routine load();
};
