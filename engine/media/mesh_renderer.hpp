#pragma once
// Draws a primitive shape in a colour on its object (content builds the town from these);
// a label is text painted on it, such as a shop sign.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace hd {

class MeshRenderer : public Component {
 public:
  std::string shape = "box";  // one of knownShape; "none" draws nothing
  Color color;
  std::string label;
  bool castShadows = true;

  // "box", "sphere", "capsule", "cylinder", "plane", "quad" or "none".
  static bool knownShape(std::string_view name);
};

}  // namespace hd
