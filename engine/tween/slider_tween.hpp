#pragma once
// Tweens a slider's value (progress bars), written with setValue so the slider's listeners
// hear every step. The tween is linked to the slider and dies with it.
#include "engine/tween/tween.hpp"

namespace hd {

class Slider;

// From the slider's value now to `endValue` over `duration` seconds; with `snapping` every
// written value is rounded to a whole number.
Tween tweenSlider(Slider& slider, float endValue, float duration, bool snapping = false);

}  // namespace hd
