#pragma once
// The ads coordinator: the one object through which the game asks for advertisements.
// Every request but `_ResetBannerPosition` is dropped until the ads network has reported
// its initialisation (`adsLoaded`); a request never blocks and never reports back.
#include <string>

#include "ads/BannerPosition.hpp"
#include "engine/core/behaviour.hpp"

class AdmobRewarded;

class AdsManager : public hd::Behaviour {
 public:
  static inline AdsManager* instance = nullptr;

  bool interstitialBool = false;
  bool ScreenChangeBool = false;
  bool adsLoaded = false;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  AdmobRewarded* admobRewarded = nullptr;

  AdsManager() { wantsUpdate_ = false; }
  void awake() override;

  void _ShowInterstitialAd();
  void _ShowBannerAd(std::string Position);
  void _HideBannerAd();
  void _DestroyBannerAd();
  void _ShowCustomBanner();
  void _DestroyCustomBannerAd();
  void _ResetBannerPosition(BannerPosition position);
  // Scene-binding form of _ResetBannerPosition (a button passes the position's number).
  void ResetBannerPositionTo(int position);

  static void reflect();

 private:
  // The single gate in front of every request.
  bool ready() const { return adsLoaded; }
};
