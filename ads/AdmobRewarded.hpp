#pragma once
// The rewarded video. Callers read `adisLoaded` before offering a video and then call
// `ShowRewardedVideo` with a reward action and a not-available action.
#include <functional>

#include "engine/core/behaviour.hpp"

class AdmobRewarded : public hd::Behaviour {
 public:
  using Action = std::function<void()>;

  bool adisLoaded = false;

  AdmobRewarded() { wantsUpdate_ = false; }
  // Shows the held video; with none ready, runs `videoNotAvailableCallBack` at once.
  void ShowRewardedVideo(Action rewardCallBack, Action videoNotAvailableCallBack);

  static void reflect();
};
