/*
 * Thin layer over FullScreenAd: loads go to the current engine's AdsService, shows to the ad
 * screen.
 */
#include "engine/ads_sdk/interstitial_ad.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"

namespace hd {

InterstitialAd::InterstitialAd(ResponseInfo response, AdScreen& screen)
    : FullScreenAd(AdFormat::Interstitial, std::move(response), screen) {}

void InterstitialAd::load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
  Engine::current().service<AdsService>().loadInterstitial(unitId, request, std::move(callback));
}

// Nothing is earned in this format, so the reward callback is empty.
void InterstitialAd::show() { present(nullptr); }

}  // namespace hd
