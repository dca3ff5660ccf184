/*
 * Runs the reflection registration of three frontend classes in one call.
 */
#include "frontend/MenuTypes.hpp"

#include "frontend/BusSelection.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/Shopping.hpp"

void registerMenuTypes() {
  Main_Menu::reflect();
  Shopping::reflect();
  BusSelection::reflect();
}
