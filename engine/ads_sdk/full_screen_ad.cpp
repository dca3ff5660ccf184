/*
 * Tracks whether an ad may still open and hands it to the shared AdScreen for showing.
 */
#include "engine/ads_sdk/full_screen_ad.hpp"

#include "engine/ads_sdk/ad_screen.hpp"

namespace hd {

FullScreenAd::FullScreenAd(AdFormat format, ResponseInfo response, AdScreen& screen)
    : format_(format), response_(std::move(response)), screen_(&screen) {}

bool FullScreenAd::canShowAd() const { return !shown_ && !destroyed_ && !screen_->capped(format_); }

void FullScreenAd::destroy() {
  destroyed_ = true;
  // An ad on screen keeps its handlers, because its close is still to be reported through them.
  if (!onScreen_) clearHandlers();
}

void FullScreenAd::present(std::function<void(const Reward&)> onReward) {
  // shared_from_this needs the ad to be owned by a shared_ptr already.
  screen_->show(shared_from_this(), std::move(onReward));
}

void FullScreenAd::clearHandlers() {
  onAdPaid.clear();
  onAdImpressionRecorded.clear();
  onAdClicked.clear();
  onAdFullScreenContentOpened.clear();
  onAdFullScreenContentClosed.clear();
  onAdFullScreenContentFailed.clear();
}

}  // namespace hd
