// The platform layer is engine: it never includes the game.
#include "frontend/Main_Menu.hpp"
