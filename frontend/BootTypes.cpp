/*
 * Gathers the reflection set-up of four components behind a single call.
 */
#include "frontend/BootTypes.hpp"

#include "frontend/DontDestroy.hpp"
#include "frontend/Loading.hpp"
#include "frontend/LoadingImage.hpp"
#include "frontend/Splash.hpp"

void registerBootTypes() {
  Splash::reflect();
  Loading::reflect();
  LoadingImage::reflect();
  DontDestroy::reflect();
}
