#pragma once
// The rewarded video: a behaviour on the ads coordinator's object that keeps one rewarded ad
// loaded. The menu and the fortune wheel read `adisLoaded` and then call `ShowRewardedVideo`
// with a reward action and a not-available action (through AdsManager::instance->admobRewarded).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdFormatComponent.hpp"

namespace hd {
class RewardedAd;
}

class AdmobRewarded : public AdFormatComponent {
 public:
  using Action = std::function<void()>;
  // The ads network vendor's published test unit, loaded in test mode.
  static constexpr const char* kTestUnitId = "ca-app-pub-3940256099942544/5224354917";

  std::shared_ptr<hd::RewardedAd> rewardedAd;
  bool adisLoaded = false;
  std::string rewardedId;

  void start() override;
  void onDestroy() override;

  // Shows the held video, running `rewardCallBack` once the player has earned the reward;
  // with none that can be shown, runs `videoNotAvailableCallBack` and requests a new one.
  void ShowRewardedVideo(Action rewardCallBack, Action videoNotAvailableCallBack);
  void RequestRewardedVideoAd();
  void HandleRewardedAdFailedToLoad();
  void HandleRewardedAdClosed();
  // A reward offer made the way the menu and the wheel make one, for test panels and
  // scenario scripts: it logs "Rewarded offer: reward earned." or "Rewarded offer: not available.".
  void OfferRewardedVideo();

  static void reflect();

 private:
  std::vector<UnitSlot> unitSlots() override { return {{"RewardedID", &rewardedId}}; }
  const char* testUnitId() const override { return kTestUnitId; }
  void attachHandlers(hd::RewardedAd& ad);
};
