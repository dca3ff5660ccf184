/*
 * Polls the situation every frame and touches the audio sources just when it has changed.
 * outdoors() looks at the cars and then at the mother's position, place() ranks a playing override
 * above that answer, and apply() switches the sources to match. The ambience follows outdoors()
 * alone, so it carries on under an override while the town music stops.
 */
#include "world/PlaceSounds.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace {

void playIfStopped(hd::AudioSource* s) {
  if (s && !s->isPlaying()) s->play();
}

void stopIfPlaying(hd::AudioSource* s) {
  if (s && s->isPlaying()) s->stop();
}

}  // namespace

// A car counts as driven while its vehicle controller is active and enabled. That test comes
// first, so the mother's position matters just when no car is driven; a missing or inactive mother
// then counts as indoors.
bool PlaceSounds::outdoors() const {
  const bool driving = std::any_of(Cars.begin(), Cars.end(), [](hd::GameObject* car) {
    auto* kit = car ? car->getComponent<hd::VehicleController>() : nullptr;
    return kit && kit->isActiveAndEnabled();
  });
  if (driving) return true;
  if (!Mother || !Mother->activeInHierarchy()) return false;
  const hd::Vec3 p = Mother->transform().position();
  // The bounds are inclusive, so a point exactly on a face of the box is inside. With both corners
  // left at 0, everything but the origin is outdoors.
  const bool inside = p.x >= HouseMin.x && p.x <= HouseMax.x && p.y >= HouseMin.y && p.y <= HouseMax.y &&
                      p.z >= HouseMin.z && p.z <= HouseMax.z;
  return !inside;
}

PlaceSounds::Place PlaceSounds::place() const {
  if (std::any_of(Overrides.begin(), Overrides.end(), [](hd::AudioSource* s) { return s && s->isPlaying(); }))
    return Place::Override;
  return outdoors() ? Place::Town : Place::Home;
}

void PlaceSounds::update() {
  const bool outside = outdoors();
  const Place now = place();
  // applied_ forces the first pass, which could otherwise match the initial Home and false and be
  // skipped. The outside flag is compared as well because it can change while an override keeps
  // the place the same.
  if (applied_ && now == place_ && outside == outside_) return;
  apply(now, outside);
}

void PlaceSounds::apply(Place now, bool outside) {
  applied_ = true;
  place_ = now;
  outside_ = outside;
  if (now == Place::Town) playIfStopped(TownMusic);
  else stopIfPlaying(TownMusic);
  for (hd::AudioSource* s : Outdoors) {
    if (outside) playIfStopped(s);
    else stopIfPlaying(s);
  }
  muteHomeMusic(now != Place::Home);
}

// Finds the music by clip name, so no pointer to it has to be kept. The search goes through the
// engine's objects and their components, which is affordable because update() calls apply() on a
// change and not on every frame.
void PlaceSounds::muteHomeMusic(bool mute) {
  hd::engine().forEachObject([&](hd::GameObject& o) {
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<hd::AudioSource*>(c.get()); s && s->clip == HomeClip) s->mute = mute;
  });
}

void PlaceSounds::reflect() {
  hd::TypeRegistry::global()
      .add<PlaceSounds>("PlaceSounds")
      .base<hd::Component>()
      .field("Mother", &PlaceSounds::Mother)
      .field("Cars", &PlaceSounds::Cars)
      .field("TownMusic", &PlaceSounds::TownMusic)
      .field("Outdoors", &PlaceSounds::Outdoors)
      .field("Overrides", &PlaceSounds::Overrides)
      .field("HomeClip", &PlaceSounds::HomeClip)
      .field("HouseMin", &PlaceSounds::HouseMin)
      .field("HouseMax", &PlaceSounds::HouseMax);
}
