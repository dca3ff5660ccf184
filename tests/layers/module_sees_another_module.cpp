// A module sees the core and itself, not its neighbours.
#include "engine/physics/physics_world.hpp"
