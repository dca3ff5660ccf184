#include "frontend/MenuTypes.hpp"

void registerMenuTypes() {}
