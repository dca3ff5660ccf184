// The menus and the services the game talks to stand below the world.
#include "world/Gate.hpp"
