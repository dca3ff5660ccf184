/*
 * Holds a number within a range. The setters pass it through constrain before storing it, and
 * setValue alone notifies listeners; drag and setNormalizedValue end in setValue, so they notify
 * too.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace hd {

float Slider::constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) {
    // Rounding can step outside a range whose ends are not whole (0.5..2.5).
    float r = std::round(v);
    // In a range of 0.5 to 2.5, 2.5 rounds to 3 and is floored back to 2.
    if (r < lo) r = std::ceil(lo);
    if (r > hi) r = std::floor(hi);
    if (r >= lo && r <= hi) v = r;  // a range holding no whole number keeps the clamped value
  }
  return v;
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  const float next = constrain(v);
  if (next == value_) return;
  value_ = next;
  onValueChanged.invoke(Value(double(value_)));
}

void Slider::setValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  value_ = constrain(v);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A reversed range works too: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) return;
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::drag(float normalized) {
  if (!interactable || !isActiveAndEnabled()) return false;
  setNormalizedValue(normalized);
  return true;
}

}  // namespace hd
