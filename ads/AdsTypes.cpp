#include "ads/AdsTypes.hpp"

#include "ads/AppOpenAdManager.hpp"

// AdsManager and AdmobRewarded are registered by game::registerGameTypes itself.
void registerAdsTypes() { AppOpenAdManager::reflect(); }
