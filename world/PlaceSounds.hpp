#pragma once
// The sound of where the mother is: at home the home music; outdoors (out of the house, or
// driving) the town music with the crowd and the birds. While one of the overrides plays (the
// dance's music) the place's music keeps quiet. The home music is the level's background
// music object (its clip `HomeClip`), muted rather than stopped so it picks up where it was.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace hd {
class AudioSource;
class GameObject;
}  // namespace hd

class PlaceSounds : public hd::Behaviour {
 public:
  hd::GameObject* Mother = nullptr;
  std::vector<hd::GameObject*> Cars;  // driving any of them counts as outdoors
  hd::AudioSource* TownMusic = nullptr;
  std::vector<hd::AudioSource*> Outdoors;  // looped ambience: crowd, birds
  std::vector<hd::AudioSource*> Overrides;
  std::string HomeClip = "mellowmere-brisklark";
  hd::Vec3 HouseMin{0.0f};  // the house's box; outside it is outdoors
  hd::Vec3 HouseMax{0.0f};

  enum class Place { Home, Town, Override };

  void update() override;
  bool outdoors() const;
  Place place() const;

  static void reflect();

 private:
  void apply(Place now, bool outside);
  void muteHomeMusic(bool mute);

  bool applied_ = false;
  Place place_ = Place::Home;
  bool outside_ = false;
};
