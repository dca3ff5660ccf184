/*
 * Sends an app-open load to the current engine's ad network, keeps the orientation it was
 * requested with on the ad, and shows the ad through the base class's present with no callback
 * passed.
 */
#include "engine/ads_sdk/app_open_ad.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"

namespace hd {

AppOpenAd::AppOpenAd(ResponseInfo response, ScreenOrientation orientation, AdScreen& screen)
    : FullScreenAd(AdFormat::AppOpen, std::move(response), screen), orientation_(orientation) {}

void AppOpenAd::load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
  Engine::current().service<AdsService>().loadAppOpen(unitId, orientation, request, std::move(callback));
}

void AppOpenAd::show() { present(nullptr); }

}  // namespace hd
