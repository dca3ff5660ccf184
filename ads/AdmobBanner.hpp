#pragma once
// The standard banner: a behaviour on the ads coordinator's object that shows a 320 x 50
// banner from three ad units (high, medium, low floor). It asks for the high floor first,
// falls to the lower floors when a load fails, and while a lower floor is on screen keeps
// climbing back to the high floor with growing delays. The coordinator (AdsManager) hands it
// its unit ids and position flags at creation and is its only caller.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/BannerPosition.hpp"
#include "ads/BannerWaterfall.hpp"

class AdmobBanner : public BannerWaterfall {
 public:
  std::int32_t bannerLoadedAttempt = 0;    // climbs scheduled since the high floor last loaded
  std::int32_t bannerRetryAttempt_lf = 0;  // climbs after low-floor failures since a low or high load
  std::string bannerId_lf, bannerId_mf, bannerId_hf;
  std::shared_ptr<hd::BannerView> bannerView_lf, bannerView_hf, bannerView_mf;
  // Position flags; a new view takes the first raised one in the order of `placement`.
  bool TopCenter = false, TopLeft = false, TopRight = false, BottomCenter = false, BottomRight = false,
       BottomLeft = false;
  // The floor's banner is wanted on screen; never set while its view is empty.
  bool ShowingBanner_lf = false, ShowingBanner_mf = false, ShowingBanner_hf = false;

  void onDestroy() override;

  // Rebuilds from the high floor unless a floor is already wanted on screen.
  void ShowBanner();
  // Hides what is wanted on screen; the views stay and a pending climb keeps running.
  void HideBanner();
  // Destroys every view and ends a pending climb.
  void DestroyBanner();

  // The flag that stands for `position` (the coordinator raises it).
  bool& positionFlag(BannerPosition position);
  // Where `position` puts a banner on screen.
  static hd::AdPosition placeOf(BannerPosition position);
  // Where a new view goes: TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft,
  // BottomRight, the first raised; bottom centre when none is.
  hd::AdPosition placement() const;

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
  // Schedules the next try of the high floor after base^min(cap, counter) seconds, unless one is pending.
  void climb(std::int32_t& counter, int base, int cap, const char* event);

  bool& showingOf(Floor floor);
};
