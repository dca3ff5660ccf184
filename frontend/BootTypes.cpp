#include "frontend/BootTypes.hpp"

void registerBootTypes() {}
