/*
 * Bounds the fill amount, testing NaN first since std::clamp cannot order it.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace hd {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace hd
