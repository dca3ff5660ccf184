// The world's props never include the task steps: they report through scene-wired events.
#include "gameplay/PlayerHandler.hpp"
