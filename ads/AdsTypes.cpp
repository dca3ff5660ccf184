/*
 * Adds the ad classes to the reflection tables by running each class's own static reflect step in
 * turn; a class left out of this list gets no registration from here.
 */
#include "ads/AdsTypes.hpp"

#include "ads/AdmobBanner.hpp"
#include "ads/AdmobBannerCustom.hpp"
#include "ads/AdmobInterstitial.hpp"
#include "ads/AdmobRewarded.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/GDPRInitilizationForm.hpp"
#include "ads/adLoadingCanvas.hpp"
#include "ads/test.hpp"

void registerAdsTypes() {
  AdmobRewarded::reflect();
  AppOpenAdManager::reflect();
  AdmobBanner::reflect();
  AdmobBannerCustom::reflect();
  AdsManager::reflect();
  AdmobInterstitial::reflect();
  adLoadingCanvas::reflect();
  GDPRInitilizationForm::reflect();
  test::reflect();
}
