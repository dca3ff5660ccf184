#include "frontend/LoadingImage.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"

void LoadingImage::start() {
  hideAll();
  startRoutine(cycle());
}

void LoadingImage::hideAll() {
  for (hd::GameObject* dot : Dots)
    if (dot) dot->setActive(false);
}

hd::Routine LoadingImage::cycle() {
  // The list is read afresh each step, so a list that changes size never indexes past its end.
  for (int i = 0; i < int(Dots.size()); ++i) {
    if (Dots[std::size_t(i)]) Dots[std::size_t(i)]->setActive(true);
    co_await hd::WaitForSeconds(0.5);
    if (i == int(Dots.size()) - 1) {
      // After the last dot all go, and the first comes back in the same step.
      hideAll();
      i = -1;
    }
  }
}

void LoadingImage::reflect() {
  hd::TypeRegistry::global().add<LoadingImage>("LoadingImage").base<hd::Component>().field("Dots", &LoadingImage::Dots);
}
