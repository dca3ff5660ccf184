/*
 * Runs a waterfall for a rectangle banner that keeps at most one view alive. Showing raises
 * `canShowBanner` and requests the high floor; a failure passes to the next lower floor, and a
 * failure of the lowest schedules a new walk by name. The load and failure handlers check that
 * flag, so a banner dismissed in mid-walk ends the walk instead of appearing.
 */
#include "ads/AdmobBannerCustom.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

void AdmobBannerCustom::onDestroy() { destroyViews(); }

// The order matters: the destroy lowers `canShowBanner`, and `request` refuses the high floor
// while it is down, so the flag has to go up between the two calls.
void AdmobBannerCustom::ShowCustomBanner() {
  DestroyCustomBanner();
  canShowBanner = true;
  RequestBanner_hf();
}

void AdmobBannerCustom::DestroyCustomBanner() {
  destroyViews();
  engine().log().error("Destroy Custom Banner");
  canShowBanner = false;
}

BannerWaterfall::FloorFields AdmobBannerCustom::fieldsOf(Floor floor) {
  switch (floor) {
    case Floor::High: return {"CustomBannerID_HF", customBannerId_hf, customBannerView_hf};
    case Floor::Medium: return {"CustomBannerID_MF", customBannerId_mf, customBannerView_mf};
    case Floor::Low: return {"CustomBannerID_LF", customBannerId_lf, customBannerView_lf};
  }
  return fieldsOf(Floor::High);
}

void AdmobBannerCustom::request(Floor floor) {
  // Destroying the banner does not cancel a pending retry, so the retry can fire when the banner
  // is no longer wanted and is stopped here. The lower floors need no such test, because the
  // failure handlers check the flag before asking for them.
  if (floor == Floor::High && !canShowBanner) {
    adsEvent("canShowBanner");
    return;
  }
  // Clears all the floors, not just this one: the higher floor that has just failed still holds
  // its view.
  destroyViews();
  putUpView(floor, hd::kMediumRectangleAdSize, hd::AdPosition::BottomLeft);
}

void AdmobBannerCustom::HandleOnAdLoaded_hf() { loaded(Floor::High); }
void AdmobBannerCustom::HandleOnAdLoaded_mf() { loaded(Floor::Medium); }
void AdmobBannerCustom::HandleOnAdLoaded_lf() { loaded(Floor::Low); }

void AdmobBannerCustom::loaded(Floor floor) {
  const std::string f = suffixOf(floor);
  if (canShowBanner) {
    engine().log().error("HandleOnAdLoaded_" + f);
    adsEvent("customBannerView_" + f + "_Show");
    if (auto& view = fieldsOf(floor).view) view->show();
    return;
  }
  // Loaded after it was no longer wanted: nothing of it may stay.
  adsEvent("customBannerView_" + f + "_Show_false");
  engine().log().error("DestroyCustomBanner_" + f);
  DestroyCustomBanner();
}

// The first event records the flag even when the walk stops here; the second is sent only when it
// goes on to the medium floor.
void AdmobBannerCustom::HandleOnAdFailedToLoad_hf() {
  engine().log().error("customBannerView_HandleOnAdFailedToLoad_hf");
  adsEvent(std::string("HandleOnAdFailedToLoad_hf_") + trueFalse(canShowBanner));
  if (!canShowBanner) return;
  adsEvent("HandleOnAdFailedToLoad_hf");
  RequestBanner_mf();
}

void AdmobBannerCustom::HandleOnAdFailedToLoad_mf() {
  engine().log().error("customBannerView_HandleOnAdFailedToLoad_mf");
  adsEvent(std::string("HandleOnAdFailedToLoad_mf_") + trueFalse(canShowBanner));
  if (canShowBanner) RequestBanner_lf();
}

// The wait is fixed, so repeated failures of the whole walk keep the same 3-second pause instead
// of spreading out.
void AdmobBannerCustom::HandleOnAdFailedToLoad_lf() {
  engine().log().error("customBannerView_HandleOnAdFailedToLoad_lf");
  adsEvent(std::string("HandleOnAdFailedToLoad_lf_") + trueFalse(canShowBanner));
  // One retry at a time: a walk started while one is pending must not add a chain of its own.
  if (canShowBanner && !isInvoking("RequestBanner_hf")) invoke("RequestBanner_hf", kRetrySeconds);
}

void AdmobBannerCustom::reflect() {
  hd::TypeRegistry::global()
      .add<AdmobBannerCustom>("AdmobBannerCustom")
      .base<hd::Component>()
      .field("customBannerId_lf", &AdmobBannerCustom::customBannerId_lf)
      .field("customBannerId_mf", &AdmobBannerCustom::customBannerId_mf)
      .field("customBannerId_hf", &AdmobBannerCustom::customBannerId_hf)
      .field("customBannerView_lf", &AdmobBannerCustom::customBannerView_lf)
      .field("customBannerView_mf", &AdmobBannerCustom::customBannerView_mf)
      .field("customBannerView_hf", &AdmobBannerCustom::customBannerView_hf)
      .field("canShowBanner", &AdmobBannerCustom::canShowBanner)
      .field("TestAds", &AdmobBannerCustom::TestAds)
      .method("ShowCustomBanner", &AdmobBannerCustom::ShowCustomBanner)
      .method("DestroyCustomBanner", &AdmobBannerCustom::DestroyCustomBanner)
      // The low-floor retry's delayed call finds it by this name.
      .action("RequestBanner_hf", [](AdmobBannerCustom& self) { self.RequestBanner_hf(); });
}
