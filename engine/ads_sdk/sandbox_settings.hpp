#pragma once
// How the sandbox ad network answers, set by tests, scenario scripts and the desktop front
// end: how the SDK's initialisation ends, fill or no fill per ad unit (with a delay), what
// an impression pays, the reward of a rewarded ad, how full-screen ads leave the screen, and
// the publisher's cap on full-screen impressions. The same settings always give the same answers.
#include <map>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_types.hpp"

namespace hd {

enum class InitOutcome {
  Ok,     // completes on the next frame, every adapter ready
  Fail,   // completes on the next frame, every adapter not ready
  Throw,  // the initialise call throws
  Hold,   // never completes until the outcome is changed to Ok or Fail
};

struct FillRule {
  bool fill = true;
  double delaySeconds = 0;  // unscaled seconds; 0: the next frame
};

struct SandboxSettings {
  InitOutcome init = InitOutcome::Ok;
  FillRule defaultRule;
  std::map<std::string, FillRule> units;  // by ad unit id, over the default
  std::vector<std::string> adapters{"SandboxNetwork", "SandboxMediation"};
  AdValue paidValue{12000, "USD"};
  Reward reward{1, "Reward"};
  // Headless: an ad that opened closes at the next frame, as if the player closed it.
  bool autoClose = true;
  // Desktop: a rewarded ad grants its reward this many seconds after it opened (< 0: never by itself).
  double rewardCountdownSeconds = -1;
  // The publisher's cap: at least this many unscaled seconds from the last full-screen
  // impression (of any format) to the next interstitial or app-open one; meanwhile those ads
  // report that they cannot be shown. A rewarded ad is never capped: the player asked for it.
  // 0: uncapped, as tests and scenario scripts start.
  double fullScreenCapSeconds = 0;

  const FillRule& ruleFor(const std::string& unitId) const;
  InitializationStatus initializationStatus(bool ready) const;
};

}  // namespace hd
