/*
 * Adds a reward to the shared full-screen base. Loads go to the current engine's AdsService, and a
 * show passes the caller's reward callback on to the screen through present.
 */
#include "engine/ads_sdk/rewarded_ad.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"

namespace hd {

RewardedAd::RewardedAd(ResponseInfo response, Reward reward, AdScreen& screen)
    : FullScreenAd(AdFormat::Rewarded, std::move(response), screen), reward_(std::move(reward)) {}

void RewardedAd::load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
  Engine::current().service<AdsService>().loadRewarded(unitId, request, std::move(callback));
}

void RewardedAd::show(std::function<void(const Reward&)> onUserEarnedReward) {
  present(std::move(onUserEarnedReward));
}

}  // namespace hd
