/*
 * Gathers the reflect() functions of the world's behaviours into one call, which fills the type
 * registry with their names, fields and callable methods.
 */
#include "world/WorldTypes.hpp"

#include "world/ArrowController.hpp"
#include "world/CameraMove2.hpp"
#include "world/CheckPoint.hpp"
#include "world/Dance.hpp"
#include "world/door_open.hpp"
#include "world/folwcam.hpp"
#include "world/Gate.hpp"
#include "world/IgnoreColloision.hpp"
#include "world/Level_CompleteStunt.hpp"
#include "world/Player.hpp"
#include "world/playhorn.hpp"
#include "world/Rotate.hpp"
#include "world/Rotatee.hpp"
#include "world/triggerdoor.hpp"
#include "world/tyrerotate.hpp"
#include "world/UI_SlideIn.hpp"
#include "world/VacumeCleaner.hpp"

// A new behaviour needs its header above and a line here, because reflect() is a plain static
// function that runs only when called.
void registerWorldTypes() {
  ArrowController::reflect();
  CheckPoint::reflect();
  VacumeCleaner::reflect();
  Dance::reflect();
  Player::reflect();
  Level_CompleteStunt::reflect();
  Gate::reflect();
  door_open::reflect();
  triggerdoor::reflect();
  IgnoreColloision::reflect();
  Rotate::reflect();
  Rotatee::reflect();
  tyrerotate::reflect();
  folwcam::reflect();
  CameraMove2::reflect();
  UI_SlideIn::reflect();
  playhorn::reflect();
}
