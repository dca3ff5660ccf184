#pragma once
// An interstitial ad of the sandbox network: loaded for an ad unit, shown once, full screen
// like the other formats (its events, can-show and destroy come from FullScreenAd). Game code
// loads it through the current engine's network and keeps the ad it is handed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads_sdk/full_screen_ad.hpp"

namespace hd {

class InterstitialAd : public FullScreenAd {
 public:
  // Called once, at a delivery point: with the ad, or with nullptr and the load error.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

  InterstitialAd(ResponseInfo response, AdScreen& screen);

  // Loads through `hd::engine().service<AdsService>()`.
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

  void show();
};

}  // namespace hd
