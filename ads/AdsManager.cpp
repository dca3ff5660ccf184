#include "ads/AdsManager.hpp"

#include "ads/AdmobRewarded.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

void AdsManager::awake() {
  instance = this;
  admobRewarded = gameObject()->getComponent<AdmobRewarded>();
}

void AdsManager::_ShowInterstitialAd() {
  if (!ready()) return;
  interstitialBool = true;
}

void AdsManager::_ShowBannerAd(std::string Position) {
  (void)Position;  // the position comes from `bannerPosition`; the text is not used
  if (!ready()) return;
}

void AdsManager::_HideBannerAd() {
  if (!ready()) return;
}

void AdsManager::_DestroyBannerAd() {
  if (!ready()) return;
}

void AdsManager::_ShowCustomBanner() {
  hd::engine().log().error("_ShowCustomBanner");
  if (!ready()) return;
}

void AdsManager::_DestroyCustomBannerAd() {
  hd::engine().log().error("_DestroyCustomBannerAd");
  if (!ready()) return;
}

void AdsManager::_ResetBannerPosition(BannerPosition position) { bannerPosition = position; }

void AdsManager::ResetBannerPositionTo(int position) {
  if (position >= 0 && position <= 5) _ResetBannerPosition(BannerPosition(position));
}

void AdsManager::reflect() {
  hd::TypeRegistry::global()
      .add<AdsManager>("AdsManager")
      .base<hd::Component>()
      .staticField("instance", &AdsManager::instance)
      .field("interstitialBool", &AdsManager::interstitialBool)
      .field("ScreenChangeBool", &AdsManager::ScreenChangeBool)
      .field("adsLoaded", &AdsManager::adsLoaded)
      .field("bannerPosition", &AdsManager::bannerPosition)
      .field("admobRewarded", &AdsManager::admobRewarded)
      .method("_ShowInterstitialAd", &AdsManager::_ShowInterstitialAd)
      .method("_ShowBannerAd", &AdsManager::_ShowBannerAd)
      .method("_HideBannerAd", &AdsManager::_HideBannerAd)
      .method("_DestroyBannerAd", &AdsManager::_DestroyBannerAd)
      .method("_ShowCustomBanner", &AdsManager::_ShowCustomBanner)
      .method("_DestroyCustomBannerAd", &AdsManager::_DestroyCustomBannerAd)
      .method("_ResetBannerPosition", &AdsManager::ResetBannerPositionTo);
}
