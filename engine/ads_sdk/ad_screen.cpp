/*
 * Runs a single full-screen slot through show, open and close or failure. show() claims the slot
 * at once but leaves the opening to the delivery queue, and acting on the ad earlier opens it on
 * the spot. Failures, closes, clicks and rewards change the state immediately and queue their
 * callbacks, which hold their own reference to the ad or copy of the reward handler. step()
 * applies the countdown and autoclose on top of the same calls a script would use.
 */
#include "engine/ads_sdk/ad_screen.hpp"

#include <algorithm>

#include "engine/ads_sdk/delivery_queue.hpp"
#include "engine/ads_sdk/full_screen_ad.hpp"
#include "engine/ads_sdk/sandbox_settings.hpp"
#include "engine/core/time_state.hpp"

namespace hd {

AdScreen::AdScreen(DeliveryQueue& queue, const TimeState& time, const SandboxSettings& settings,
                   PauseNotice pauseNotice)
    : queue_(queue), time_(time), settings_(settings), pauseNotice_(std::move(pauseNotice)) {}

std::optional<OnScreenAd> AdScreen::view() const {
  if (!current_) return std::nullopt;
  OnScreenAd v;
  v.format = current_->ad->format();
  v.unitId = current_->ad->unitId();
  v.open = current_->open;
  v.rewardGranted = current_->rewardGranted;
  // With a countdown of 5 and an ad opened at 10.0, the time 12.0 leaves 3 seconds. Before the ad
  // opens, the full 5 are reported.
  if (v.format == AdFormat::Rewarded && settings_.rewardCountdownSeconds >= 0 && !v.rewardGranted) {
    double elapsed = current_->open ? time_.unscaledTime - current_->openedAt : 0;
    v.rewardSecondsLeft = std::max(0.0, settings_.rewardCountdownSeconds - elapsed);
  }
  return v;
}

void AdScreen::failLater(std::shared_ptr<FullScreenAd> ad, AdErrorCode code, std::string message) {
  queue_.postNow([ad, error = AdError{code, std::move(message)}] {
    ad->onAdFullScreenContentFailed.raise(error);
    // A destroyed ad drops its handlers after this last event, unless it is still on screen: then
    // its close event is yet to come and close() clears them.
    if (ad->destroyed_ && !ad->onScreen_) ad->clearHandlers();
  });
}

// With a cap of 30 and an impression at 100, a show at 129 is held back and one at 130 is let
// through. The epsilon keeps rounding from holding back a show that is just due.
bool AdScreen::capped(AdFormat format) const {
  if (format == AdFormat::Rewarded || settings_.fullScreenCapSeconds <= 0 || !lastImpressionAt_) return false;
  return time_.unscaledTime - *lastImpressionAt_ + kTimeEpsilon < settings_.fullScreenCapSeconds;
}

// The checks run before any state changes, so an ad refused because of the cap or another ad can
// be shown later.
void AdScreen::show(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward) {
  if (!ad) return;
  if (ad->destroyed_) return failLater(ad, AdErrorCode::Destroyed, "The ad was destroyed.");
  if (ad->shown_) return failLater(ad, AdErrorCode::AlreadyShown, "The ad has already been shown.");
  if (current_) return failLater(ad, AdErrorCode::AnotherAdShowing, "Another full-screen ad is on screen.");
  if (capped(ad->format()))
    return failLater(ad, AdErrorCode::FrequencyCapped, "Full-screen ads are capped by the publisher for now.");
  // Marked at the request, not at the opening, so an ad that fails to open is spent as well.
  ad->shown_ = true;
  ad->onScreen_ = true;
  Current c;
  c.id = ++shows_;
  c.ad = std::move(ad);
  c.onReward = std::move(onReward);
  current_ = std::move(c);
  // The id ties the queued opening to this show. If show 1 fails and show 2 takes the slot before
  // delivery, open(1) finds id 2 and does nothing.
  queue_.postNow([this, id = shows_] { open(id); });
}

void AdScreen::open(std::uint64_t id) {
  if (!current_ || current_->id != id || current_->open) return;  // it failed to open meanwhile
  current_->open = true;
  current_->openedFrame = time_.frameCount;
  current_->openedAt = time_.unscaledTime;
  lastImpressionAt_ = time_.unscaledTime;
  // The state is complete before the handlers run, and this reference keeps the ad alive should
  // one of them close it.
  std::shared_ptr<FullScreenAd> ad = current_->ad;
  if (pauseNotice_) pauseNotice_(true);
  ad->onAdFullScreenContentOpened.raise();
  ad->onAdImpressionRecorded.raise();
  ad->onAdPaid.raise(settings_.paidValue);
}

void AdScreen::openIfDue() {
  if (current_ && !current_->open) open(current_->id);
}

// The slot is free on return, so another show can be accepted before the resume notice and the
// closed event are delivered. An unopened ad opens first, so its closed event never comes without
// an opened one.
std::string AdScreen::close() {
  if (!current_) return "no full-screen ad is on screen";
  openIfDue();
  std::shared_ptr<FullScreenAd> ad = std::move(current_->ad);
  current_.reset();
  ad->onScreen_ = false;
  queue_.postNow([this, ad] {
    if (pauseNotice_) pauseNotice_(false);
    ad->onAdFullScreenContentClosed.raise();
    if (ad->destroyed_) ad->clearHandlers();
  });
  return {};
}

std::string AdScreen::grantReward() {
  if (!current_) return "no full-screen ad is on screen";
  if (current_->ad->format() != AdFormat::Rewarded)
    return std::string("the ad on screen is an ") + adFormatName(current_->ad->format()) + " ad, which has no reward";
  openIfDue();
  if (current_->rewardGranted) return "the reward of the ad on screen was already granted";
  // Set before the callback is delivered, so a second request in between is refused. The handler
  // and the reward are copied into the queue and outlast a close.
  current_->rewardGranted = true;
  queue_.postNow([onReward = current_->onReward, reward = settings_.reward] {
    if (onReward) onReward(reward);
  });
  return {};
}

std::string AdScreen::click() {
  if (!current_) return "no full-screen ad is on screen";
  openIfDue();
  queue_.postNow([ad = current_->ad] { ad->onAdClicked.raise(); });
  return {};
}

// Emptying the slot turns the queued open() into a no-op, so no pause notice goes out and the cap
// does not start counting.
std::string AdScreen::failToOpen() {
  if (!current_) return "no full-screen ad is on screen";
  if (current_->open) return "the ad on screen has already opened";
  std::shared_ptr<FullScreenAd> ad = std::move(current_->ad);
  current_.reset();
  ad->onScreen_ = false;
  failLater(ad, AdErrorCode::ShowFailed, "The ad failed to show full screen content.");
  return {};
}

// The reward comes before the close, so a countdown of 0 still pays out under autoclose. An ad
// opened in frame 100 closes by itself in frame 101 at the earliest, whether or not a longer
// countdown has run out.
void AdScreen::step() {
  if (!current_ || !current_->open) return;
  if (current_->ad->format() == AdFormat::Rewarded && settings_.rewardCountdownSeconds >= 0 && !current_->rewardGranted &&
      time_.unscaledTime - current_->openedAt + kTimeEpsilon >= settings_.rewardCountdownSeconds)
    grantReward();
  if (settings_.autoClose && current_->openedFrame < time_.frameCount) close();
}

}  // namespace hd
