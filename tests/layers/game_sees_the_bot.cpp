// The bot plays the game; the game does not know it.
#include "bot/navigator.hpp"
