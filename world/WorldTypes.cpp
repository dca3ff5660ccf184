#include "world/WorldTypes.hpp"

#include "world/ArrowController.hpp"

void registerWorldTypes() { ArrowController::reflect(); }
