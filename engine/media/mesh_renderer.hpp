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
  // How far it is see-through, 0 (as drawn) to 1 (gone): a camera sets it on what stands
  // between it and the player. Its shadow stays.
  float fade = 0.0f;

  // "box", "sphere", "capsule", "cylinder", "plane", "quad" or "none".
  static bool knownShape(std::string_view name);
  // Footstep guides are named after the level's steps ("Level2FootSetp3", "footsteps1"); the
  // renderer draws them as arrows on the floor.
  static bool isFootstepGuide(std::string_view objectName);
};

}  // namespace hd
