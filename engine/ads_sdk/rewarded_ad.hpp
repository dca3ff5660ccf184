#pragma once
// A rewarded ad of the sandbox network: loaded for an ad unit, shown once, and granting its
// reward to the show's callback when the player has earned it. Game code loads it through
// the current engine's network and keeps the ad it is handed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads_sdk/full_screen_ad.hpp"

namespace hd {

class RewardedAd : public FullScreenAd {
 public:
  // Called once, at a delivery point: with the ad, or with nullptr and the load error.
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

  RewardedAd(ResponseInfo response, Reward reward, AdScreen& screen);

  // Loads through `hd::engine().service<AdsService>()`.
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

  // Shows the ad; `onUserEarnedReward` runs at most once, when the player has earned it.
  void show(std::function<void(const Reward&)> onUserEarnedReward);
  const Reward& reward() const { return reward_; }

 private:
  Reward reward_;
};

}  // namespace hd
