#include "ads/AdmobRewarded.hpp"

#include "engine/core/reflection.hpp"

void AdmobRewarded::ShowRewardedVideo(Action rewardCallBack, Action videoNotAvailableCallBack) {
  (void)rewardCallBack;  // no video can be held until the ad network is wired in
  if (videoNotAvailableCallBack) videoNotAvailableCallBack();
}

void AdmobRewarded::reflect() {
  hd::TypeRegistry::global().add<AdmobRewarded>("AdmobRewarded").base<hd::Component>().field("adisLoaded", &AdmobRewarded::adisLoaded);
}
