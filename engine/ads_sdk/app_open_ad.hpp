#pragma once
// An app-open ad of the sandbox network: loaded for an ad unit and a screen orientation,
// shown once. Game code loads it through the current engine's network and keeps the ad it
// is handed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads_sdk/full_screen_ad.hpp"

namespace hd {

class AppOpenAd : public FullScreenAd {
 public:
  // Called once, at a delivery point: with the ad, or with nullptr and the load error.
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

  AppOpenAd(ResponseInfo response, ScreenOrientation orientation, AdScreen& screen);

  // Loads through `hd::engine().service<AdsService>()`.
  static void load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback callback);

  void show();
  ScreenOrientation orientation() const { return orientation_; }

 private:
  ScreenOrientation orientation_;
};

}  // namespace hd
