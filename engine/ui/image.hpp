#pragma once
// A coloured rectangle or sprite; "filled" images show only fillAmount of themselves
// (progress bars, timers). Drawn by the renderer; game code sets colour and fill.
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace hd {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Component {
 public:
  Color color;
  std::string sprite;  // a content sprite name; empty draws a plain rectangle
  int type = int(ImageType::Simple);

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; not-a-number reads as 0.
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace hd
