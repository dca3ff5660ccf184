/*
 * Keeps one rewarded ad loaded and shows it on request. The cycle is load, show, and load again
 * once the ad has closed or failed to open; a show with nothing ready reports that and starts a
 * load too. `rewardedAd` holds the current ad, and `adisLoaded` tells whether the latest request
 * has delivered one.
 */
#include "ads/AdmobRewarded.hpp"

#include <fmt/format.h>

#include "engine/ads_sdk/rewarded_ad.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

void AdmobRewarded::start() { RequestRewardedVideoAd(); }

void AdmobRewarded::onDestroy() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void AdmobRewarded::RequestRewardedVideoAd() {
  // The flag falls before the old ad is destroyed and rises only after the new one is stored and
  // has its handlers, so it does not announce an ad that is still being set up.
  adisLoaded = false;
  const std::string unit = unitFor(rewardedId);
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
  engine().log().info("Loading the rewarded ad.");
  hd::RewardedAd::load(unit, hd::AdRequest{},
                       hd::whileAlive(*this, [](AdmobRewarded& self, std::shared_ptr<hd::RewardedAd> ad,
                                            std::optional<hd::AdError> error) {
                         // A failure leaves the flag down and schedules no retry. Another load
                         // starts when a caller asks for one, as `ShowRewardedVideo` does when it
                         // has no ad to show.
                         if (!ad || error) {
                           engine().log().error("Rewarded ad failed to load an ad with error : " +
                                                (error ? error->text() : std::string("no ad")));
                           return;
                         }
                         engine().log().info("Rewarded ad loaded with response : " + ad->responseInfo().toString());
                         self.rewardedAd = ad;
                         self.attachHandlers(*ad);
                         self.adisLoaded = true;
                       }));
}

// Handlers belong to one ad object, so they are attached anew after each load. Those that only log
// capture nothing; the two that request the next ad need the component and so go through
// `whileAlive`.
void AdmobRewarded::attachHandlers(hd::RewardedAd& ad) {
  ad.onAdPaid += [](const hd::AdValue& value) {
    engine().log().info(fmt::format("Rewarded ad paid {} {}.", value.valueMicros, value.currencyCode));
  };
  ad.onAdImpressionRecorded += [] { engine().log().info("Rewarded ad recorded an impression."); };
  ad.onAdClicked += [] { engine().log().info("Rewarded ad was clicked."); };
  ad.onAdFullScreenContentOpened += [] { engine().log().info("Rewarded ad full screen content opened."); };
  ad.onAdFullScreenContentClosed += hd::whileAlive(*this, [](AdmobRewarded& self) {
    engine().log().info("Rewarded ad full screen content closed.");
    self.RequestRewardedVideoAd();
  });
  ad.onAdFullScreenContentFailed += hd::whileAlive(*this, [](AdmobRewarded& self, const hd::AdError& error) {
    engine().log().error("Rewarded ad failed to open full screen content with error : " + error.text());
    self.RequestRewardedVideoAd();
  });
}

// Either callback may be empty. If an ad is shown but no reward is granted, neither runs, so a
// caller must not wait for one of them. The reward callback is copied into the lambda and does not
// depend on the caller's own copy.
void AdmobRewarded::ShowRewardedVideo(Action rewardCallBack, Action videoNotAvailableCallBack) {
  if (rewardedAd && rewardedAd->canShowAd()) {
    // The network grants a reward at most once per show.
    rewardedAd->show([rewardCallBack](const hd::Reward&) {
      if (rewardCallBack) rewardCallBack();
    });
    return;
  }
  // The caller is told at once and not after the new load, which serves a later call.
  if (videoNotAvailableCallBack) videoNotAvailableCallBack();
  RequestRewardedVideoAd();
}

void AdmobRewarded::HandleRewardedAdFailedToLoad() { RequestRewardedVideoAd(); }

void AdmobRewarded::HandleRewardedAdClosed() { RequestRewardedVideoAd(); }

// `adisLoaded` alone does not settle it, since a loaded ad can still be refused by `canShowAd`.
// The same lambda therefore answers both the early exit and the refusal inside
// `ShowRewardedVideo`.
void AdmobRewarded::OfferRewardedVideo() {
  auto notAvailable = [] { engine().log().info("Rewarded offer: not available."); };
  if (!adisLoaded) {
    notAvailable();
    return;
  }
  ShowRewardedVideo([] { engine().log().info("Rewarded offer: reward earned."); }, notAvailable);
}

void AdmobRewarded::reflect() {
  hd::TypeRegistry::global()
      .add<AdmobRewarded>("AdmobRewarded")
      .base<hd::Component>()
      .field("adisLoaded", &AdmobRewarded::adisLoaded)
      .field("rewardedId", &AdmobRewarded::rewardedId)
      .field("TestAds", &AdmobRewarded::TestAds)
      .method("RequestRewardedVideoAd", &AdmobRewarded::RequestRewardedVideoAd)
      .method("HandleRewardedAdFailedToLoad", &AdmobRewarded::HandleRewardedAdFailedToLoad)
      .method("HandleRewardedAdClosed", &AdmobRewarded::HandleRewardedAdClosed)
      .method("OfferRewardedVideo", &AdmobRewarded::OfferRewardedVideo);
}
