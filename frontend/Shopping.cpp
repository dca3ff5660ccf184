/*
 * Shows and hides the shop panel and plays the click sound. start() publishes the live component
 * through instance, onDestroy() withdraws it, and reflect() exposes the methods by name.
 */
#include "frontend/Shopping.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"

void Shopping::start() { instance = this; }

// The pointer outlives the scene otherwise.
void Shopping::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Shopping::ShowShop() {
  if (Shop) Shop->setActive(true);
}

void Shopping::HideShop() {
  PlayButtonClick();
  if (Shop) Shop->setActive(false);
}

void Shopping::PlayButtonClick() {
  // The source is looked up on this component's own object at the time of the click; without one
  // the click is silent.
  if (auto* source = gameObject()->getComponent<hd::AudioSource>()) source->play();
}

void Shopping::reflect() {
  hd::TypeRegistry::global()
      .add<Shopping>("Shopping")
      .base<hd::Component>()
      .staticField("instance", &Shopping::instance)
      .field("Shop", &Shopping::Shop)
      .method("ShowShop", &Shopping::ShowShop)
      .method("HideShop", &Shopping::HideShop)
      .method("PlayButtonClick", &Shopping::PlayButtonClick);
}
