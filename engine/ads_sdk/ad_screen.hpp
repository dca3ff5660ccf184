#pragma once
// The one full-screen ad on screen, and what the player (or a script on the player's behalf)
// does to it: close it, earn its reward, click it, or have it fail to open. As on a phone,
// an ad that opens sends the app pause notice and its close sends the resume notice; both
// notices and every ad event arrive at the network's delivery point in the frame. Headless,
// an opened ad closes by itself at the next frame unless autoclose is off; on the desktop a
// rewarded ad grants its reward after its countdown. The publisher's cap counts from the last
// impression here. Owned by AdsService.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads_sdk/ad_types.hpp"

namespace hd {

class DeliveryQueue;
class FullScreenAd;
struct SandboxSettings;
struct TimeState;

// What the desktop draws: a plainly marked sample ad with a close control.
struct OnScreenAd {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  bool open = false;              // false while the show waits for the delivery point
  bool rewardGranted = false;
  double rewardSecondsLeft = -1;  // rewarded ads with a countdown; -1 otherwise
};

class AdScreen {
 public:
  using PauseNotice = std::function<void(bool paused)>;
  AdScreen(DeliveryQueue& queue, const TimeState& time, const SandboxSettings& settings, PauseNotice pauseNotice);

  // A show was asked for and the ad has neither closed nor failed to open.
  bool showing() const { return current_.has_value(); }
  std::optional<OnScreenAd> view() const;

  // What can be done to the ad on screen; each returns "" or why it cannot be done. An ad
  // that was shown but has not opened yet (it opens at the delivery point) opens first, so
  // an ad that counts as showing can always be acted on.
  std::string close();        // an open ad leaves the screen
  std::string grantReward();  // the player of an open rewarded ad earns its reward (once per show)
  std::string click();        // the player taps an open ad
  std::string failToOpen();   // an ad that has not opened yet fails to open instead

  // The publisher's cap holds back a show of this format now (never a rewarded one).
  bool capped(AdFormat format) const;
  // Unscaled time of the last full-screen impression, if there was one.
  std::optional<double> lastImpressionAt() const { return lastImpressionAt_; }

  // For the ad formats: put `ad` on screen, or report at the delivery point why not.
  void show(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward);
  // Autoclose and the reward countdown; the network runs it at the start of each delivery.
  void step();

 private:
  struct Current {
    std::uint64_t id = 0;
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(const Reward&)> onReward;
    bool open = false;
    bool rewardGranted = false;
    std::uint64_t openedFrame = 0;
    double openedAt = 0;
  };
  void open(std::uint64_t id);
  void openIfDue();
  void failLater(std::shared_ptr<FullScreenAd> ad, AdErrorCode code, std::string message);

  DeliveryQueue& queue_;
  const TimeState& time_;
  const SandboxSettings& settings_;
  PauseNotice pauseNotice_;
  std::optional<Current> current_;
  std::uint64_t shows_ = 0;
  std::optional<double> lastImpressionAt_;
};

}  // namespace hd
