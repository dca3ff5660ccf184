#include "world/WorldTypes.hpp"

#include "world/ArrowController.hpp"
#include "world/CheckPoint.hpp"
#include "world/Dance.hpp"
#include "world/Level_CompleteStunt.hpp"
#include "world/Player.hpp"
#include "world/VacumeCleaner.hpp"

void registerWorldTypes() {
  ArrowController::reflect();
  CheckPoint::reflect();
  VacumeCleaner::reflect();
  Dance::reflect();
  Player::reflect();
  Level_CompleteStunt::reflect();
}
