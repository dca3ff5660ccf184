#pragma once
// The custom banner: a behaviour on the ads coordinator's object that shows a 300 x 250
// banner at the bottom-left corner while the menu, gameplay or loading screens want it. It
// walks the high, medium and low floor once and, after a low-floor failure, starts again
// from the high floor 3 seconds later while it is still wanted. Driven by AdsManager
// (_ShowCustomBanner, _DestroyCustomBannerAd).
#include <memory>
#include <string>

#include "ads/BannerWaterfall.hpp"

class AdmobBannerCustom : public BannerWaterfall {
 public:
  // How long after a low-floor failure the high floor is asked for again.
  static constexpr double kRetrySeconds = 3;

  std::string customBannerId_lf, customBannerId_mf, customBannerId_hf;
  // At most one of the three exists at a time.
  std::shared_ptr<hd::BannerView> customBannerView_lf, customBannerView_mf, customBannerView_hf;
  bool canShowBanner = false;  // the banner is wanted

  void onDestroy() override;

  // Starts over from the high floor and wants the banner.
  void ShowCustomBanner();
  // Destroys the view and no longer wants the banner; a pending retry still fires.
  void DestroyCustomBanner();

  static void reflect();

 private:
  FloorFields fieldsOf(Floor floor) override;
  void request(Floor floor) override;
  void HandleOnAdLoaded_hf() override;
  void HandleOnAdLoaded_mf() override;
  void HandleOnAdLoaded_lf() override;
  void HandleOnAdFailedToLoad_hf() override;
  void HandleOnAdFailedToLoad_mf() override;
  void HandleOnAdFailedToLoad_lf() override;
  void loaded(Floor floor);
};
