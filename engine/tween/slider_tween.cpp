#include "engine/tween/slider_tween.hpp"

#include <cmath>

#include "engine/ui/slider.hpp"

namespace hd {

Tween tweenSlider(Slider& slider, float endValue, float duration, bool snapping) {
  Slider* s = &slider;  // safe to hold: the link kills the tween before the slider can be touched once gone
  Tween t = tweenFloat([s] { return s->value(); },
                       [s, snapping](float v) { s->setValue(snapping ? std::round(v) : v); }, endValue, duration);
  return t.linkTo(slider);
}

}  // namespace hd
