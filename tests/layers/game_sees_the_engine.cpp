// The control: an include a layer may make builds through the same probe.
#include "engine/core/engine.hpp"
#include "world/Gate.hpp"
