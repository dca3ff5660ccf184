#pragma once
// The behaviour on the ad-loading panel (AdsManager::adLoadingBG): each time the panel comes
// up it takes itself down again after 3 seconds of real time, whether an interstitial opened
// or not. It has no fields; the coordinator only activates the panel.
#include "engine/core/behaviour.hpp"

class adLoadingCanvas : public hd::Behaviour {
 public:
  // Real, unscaled seconds: the game may stand still (time scale 0) behind a pause panel.
  static constexpr double kShownSeconds = 3;

  adLoadingCanvas() { wantsUpdate_ = false; }
  void onEnable() override;

  static void reflect();

 private:
  hd::Routine takeDownLater();
};
