#include "ads/adLoadingCanvas.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"

// Deactivating the panel ends the routine with it, so each showing has its own 3 seconds.
void adLoadingCanvas::onEnable() { startRoutine(takeDownLater()); }

hd::Routine adLoadingCanvas::takeDownLater() {
  co_await hd::WaitForSecondsRealtime(kShownSeconds);
  gameObject()->setActive(false);
}

void adLoadingCanvas::reflect() {
  hd::TypeRegistry::global().add<adLoadingCanvas>("adLoadingCanvas").base<hd::Component>();
}
