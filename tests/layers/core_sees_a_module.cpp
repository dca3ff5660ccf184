// The engine core builds without its modules.
#include "engine/ads_sdk/ads_service.hpp"
