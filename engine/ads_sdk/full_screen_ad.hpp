#pragma once
// What every full-screen ad of the sandbox network shares (rewarded, app-open and
// interstitial): its events, whether it can be shown, and destroying it. The network
// makes these when a load fills; the game holds them by shared pointer and shows them
// through their format's `show`.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_event.hpp"
#include "engine/ads_sdk/ad_types.hpp"

namespace hd {

class AdScreen;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdFormat format, ResponseInfo response, AdScreen& screen);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdEvent<AdValue> onAdPaid;
  AdEvent<> onAdImpressionRecorded;
  AdEvent<> onAdClicked;
  AdEvent<> onAdFullScreenContentOpened;
  AdEvent<> onAdFullScreenContentClosed;
  AdEvent<AdError> onAdFullScreenContentFailed;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return response_.unitId; }
  const ResponseInfo& responseInfo() const { return response_; }
  // Loaded, never shown, not destroyed and not held back by the publisher's cap: what a
  // show needs in order to open.
  bool canShowAd() const;
  bool wasShown() const { return shown_; }
  bool isDestroyed() const { return destroyed_; }
  // The ad can no longer be shown and its handlers are dropped. An ad on screen stays there
  // until it closes, and still reports its events up to the close.
  void destroy();

 protected:
  // Asks the screen to show this ad; `onReward` runs when the player earns the reward.
  void present(std::function<void(const Reward&)> onReward);

 private:
  friend class AdScreen;
  void clearHandlers();

  AdFormat format_;
  ResponseInfo response_;
  AdScreen* screen_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool onScreen_ = false;
};

}  // namespace hd
