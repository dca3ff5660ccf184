#include "ads/AdsTypes.hpp"

void registerAdsTypes() {}
