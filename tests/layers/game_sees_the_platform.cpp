// The game stands on the headless engine, not on the platform layer.
#include "engine/platform/window/window.hpp"
