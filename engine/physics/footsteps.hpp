#pragma once
// The walker's footsteps: on a walking character (its CharacterMotor), one step sound every
// `stride` metres walked on the ground, chosen by the floor under the feet. The floor is read
// from the name of the collider below ("Kitchen Tiles" is tile, "Lawn" grass); a floor no
// word names is concrete. Nothing plays while the character is in the air or stands still.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class AudioSource;

// "wood", "tile", "carpet", "grass" or "concrete", by the first word found in the name
// (case-insensitive).
std::string_view floorTypeFor(std::string_view surfaceName);
// "footstep-wood" ...
std::string footstepClipFor(std::string_view surfaceName);

class Footsteps : public Component {
 public:
  Footsteps() { wantsUpdate_ = true; }

  float stride = 0.7f;  // metres between two steps
  float volume = 0.6f;

  void awake() override;
  void update() override;
  AudioSource* source() const { return source_; }

 private:
  std::string floorUnderFeet() const;

  AudioSource* source_ = nullptr;
  Vec3 last_{0.0f};
  bool placed_ = false;
  float walked_ = 0;
};

}  // namespace hd
