// The engine never includes the game.
#include "gameplay/PlayerHandler.hpp"
