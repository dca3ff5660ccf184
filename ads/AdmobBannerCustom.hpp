#pragma once
// The custom banner: a behaviour on the ads coordinator's object that shows a 300 x 250
// banner at the bottom-left corner while the menu, gameplay or loading screens want it. It
// walks the high, medium and low floor once and, after a low-floor failure, starts again
// from the high floor 3 seconds later while it is still wanted. Driven by AdsManager
// (_ShowCustomBanner, _DestroyCustomBannerAd).
#include <memory>
#include <string>

#include "engine/ads_sdk/banner_view.hpp"
#include "engine/core/behaviour.hpp"

class AdmobBannerCustom : public hd::Behaviour {
 public:
  // The ads network vendor's published test unit, used by every floor in test mode.
  static constexpr const char* kTestUnitId = "ca-app-pub-3940256099942544/6300978111";
  // How long after a low-floor failure the high floor is asked for again.
  static constexpr double kRetrySeconds = 3;

  std::string customBannerId_lf, customBannerId_mf, customBannerId_hf;
  // At most one of the three exists at a time.
  std::shared_ptr<hd::BannerView> customBannerView_lf, customBannerView_mf, customBannerView_hf;
  bool canShowBanner = false;  // the banner is wanted
  bool TestAds = false;

  AdmobBannerCustom() { wantsUpdate_ = false; }
  void onDestroy() override;

  // Starts over from the high floor and wants the banner.
  void ShowCustomBanner();
  // Destroys the view and no longer wants the banner; a pending retry still fires.
  void DestroyCustomBanner();

  static void reflect();

 private:
  enum class Floor { High, Medium, Low };
  void RequestBanner_hf();
  void RequestBanner_mf();
  void RequestBanner_lf();
  void request(Floor floor);
  void HandleOnAdLoaded_hf();
  void HandleOnAdLoaded_mf();
  void HandleOnAdLoaded_lf();
  void HandleOnAdFailedToLoad_hf();
  void HandleOnAdFailedToLoad_mf();
  void HandleOnAdFailedToLoad_lf();
  void loaded(Floor floor);
  void destroyViews();
  std::shared_ptr<hd::BannerView>& viewOf(Floor floor);
};
