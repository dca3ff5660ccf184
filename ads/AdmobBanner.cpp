/*
 * Runs a three-floor banner waterfall. The high floor is requested first; a failure moves on to
 * medium and then low, and a load on a higher floor removes the lower banners it finds on screen.
 * While a lower floor is up, `climb` schedules further tries of the high floor by name. The
 * `ShowingBanner` flags steer this: they decide whether a failure falls through to the next floor
 * or only schedules a climb.
 */
#include "ads/AdmobBanner.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

// Banners leave the screen with the component that answers their events.
void AdmobBanner::onDestroy() { destroyViews(); }

// A raised flag means a banner is up or, for the high floor, on its way, because `request` raises
// that flag before the load answers. `HideBanner` lowers the flags, so a show after a hide
// destroys the hidden views and loads afresh instead of revealing them.
void AdmobBanner::ShowBanner() {
  if (ShowingBanner_hf || ShowingBanner_lf || ShowingBanner_mf) return;
  DestroyBanner();
  RequestBanner_hf();
  adsEvent("banner_Request");
}

void AdmobBanner::DestroyBanner() {
  engine().log().error("DestroyBanner  > ");
  adsEvent("banner_Destroy");
  destroyViews();
  ShowingBanner_lf = ShowingBanner_hf = ShowingBanner_mf = false;
  // Without this, a climb still pending would ask for a banner again after the destroy.
  cancelInvoke("RequestBanner_hf");
}

void AdmobBanner::HideBanner() {
  for (Floor floor : {Floor::Low, Floor::High, Floor::Medium}) {
    if (!showingOf(floor)) continue;
    if (auto& view = fieldsOf(floor).view) view->hide();
    showingOf(floor) = false;
  }
}

bool& AdmobBanner::positionFlag(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter: return TopCenter;
    case BannerPosition::TopLeft: return TopLeft;
    case BannerPosition::TopRight: return TopRight;
    case BannerPosition::BottomCenter: return BottomCenter;
    case BannerPosition::BottomLeft: return BottomLeft;
    case BannerPosition::BottomRight: return BottomRight;
  }
  return BottomCenter;
}

hd::AdPosition AdmobBanner::placeOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter: return hd::AdPosition::Top;
    case BannerPosition::TopLeft: return hd::AdPosition::TopLeft;
    case BannerPosition::TopRight: return hd::AdPosition::TopRight;
    case BannerPosition::BottomCenter: return hd::AdPosition::Bottom;
    case BannerPosition::BottomLeft: return hd::AdPosition::BottomLeft;
    case BannerPosition::BottomRight: return hd::AdPosition::BottomRight;
  }
  return hd::AdPosition::Bottom;
}

// When several flags are up the order of the tests decides: with TopLeft and BottomCenter both
// raised, the banner goes to the bottom centre.
hd::AdPosition AdmobBanner::placement() const {
  if (TopCenter) return hd::AdPosition::Top;
  if (BottomCenter) return hd::AdPosition::Bottom;
  if (TopLeft) return hd::AdPosition::TopLeft;
  if (TopRight) return hd::AdPosition::TopRight;
  if (BottomLeft) return hd::AdPosition::BottomLeft;
  if (BottomRight) return hd::AdPosition::BottomRight;
  return hd::AdPosition::Bottom;  // the coordinator raises a flag first; this is the scene default
}

// The view comes back as a reference to the member itself, so callers test and use the live
// pointer rather than a copy.
BannerWaterfall::FloorFields AdmobBanner::fieldsOf(Floor floor) {
  switch (floor) {
    case Floor::High: return {"BannerID_HF", bannerId_hf, bannerView_hf};
    case Floor::Medium: return {"BannerID_MF", bannerId_mf, bannerView_mf};
    case Floor::Low: return {"BannerID_LF", bannerId_lf, bannerView_lf};
  }
  // Reached only by a value outside the enumerators; the call ends at once in the High case.
  return fieldsOf(Floor::High);
}

bool& AdmobBanner::showingOf(Floor floor) {
  switch (floor) {
    case Floor::High: return ShowingBanner_hf;
    case Floor::Medium: return ShowingBanner_mf;
    case Floor::Low: return ShowingBanner_lf;
  }
  return ShowingBanner_hf;
}

// A request touches only its own floor's view, so a lower banner stays visible while a climb tries
// the high floor again.
void AdmobBanner::request(Floor floor) {
  const char* line = floor == Floor::High ? "Banner_HF Request" : floor == Floor::Medium ? "Banner_MF Request" : "Banner_LF Request";
  engine().log().error(line);
  // The failure handlers leave the failed view in place, so a repeated request can find one here.
  // The flag falls with the view, which keeps it from standing for a banner that is gone.
  if (fieldsOf(floor).view) {
    destroyView(floor);
    showingOf(floor) = false;
  }
  putUpView(floor, hd::kBannerAdSize, placement());
  if (floor == Floor::High) ShowingBanner_hf = true;
}

// The counter goes up before the delay is worked out, so the first climb already waits one full
// base. Base 3 with cap 4 gives 3, 9, 27, 81 and then 81 seconds each time; base 2 with cap 6
// gives 2, 4, 8, 16, 32 and then 64.
void AdmobBanner::climb(std::int32_t& counter, int base, int cap, const char* event) {
  if (isInvoking("RequestBanner_hf")) return;  // at most one climb pending
  adsEvent(event);
  // Stops at the largest value, since overflowing a signed integer is undefined behaviour.
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
  long long delay = 1;
  // The clamp bounds the number of multiplications to `cap`; a negative counter gives none and
  // leaves a delay of one second.
  for (int i = 0, n = std::clamp<std::int32_t>(counter, 0, cap); i < n; ++i) delay *= base;
  engine().log().error(fmt::format("HandleOnAdFailedToLoad_lf_{}_{}", delay, counter));
  invoke("RequestBanner_hf", double(delay));
}

// Success at the top sets both counters back, so a later climb starts again from its shortest
// delay. No climb is scheduled from here, as there is no higher floor to reach.
void AdmobBanner::HandleOnAdLoaded_hf() {
  engine().log().error("OnBannerAdLoaded_hf");
  bannerLoadedAttempt = 0;
  bannerRetryAttempt_lf = 0;
  if (bannerView_lf && ShowingBanner_lf) {
    adsEvent("al_banner_handle_on_ad_loaded_lf");
    destroyView(Floor::Low);
    ShowingBanner_lf = false;
  }
  if (bannerView_mf && ShowingBanner_mf) {
    adsEvent("al_banner_handle_on_ad_loaded_mf");
    destroyView(Floor::Medium);
    ShowingBanner_mf = false;
  }
  if (ShowingBanner_hf && bannerView_hf) {  // a hide since the request cleared it
    adsEvent("banner_handle_on_ad_loaded_hf");
    ShowingBanner_hf = true;
    bannerView_hf->show();
  }
}

// A medium banner on screen is already the next best, so only another climb is scheduled. With
// just a low banner up, the medium floor is still tried, because it would be an improvement.
void AdmobBanner::HandleOnAdFailedToLoad_hf() {
  engine().log().error("OnBannerAdLoadFailed_hf");
  ShowingBanner_hf = false;
  if (ShowingBanner_mf) {
    climb(bannerLoadedAttempt, 3, 4, "banner_ad_failed_IsInvoking_hf");
    return;
  }
  adsEvent("banner_handle_ad_failed_to_load_hf");
  RequestBanner_mf();
}

void AdmobBanner::HandleOnAdLoaded_mf() {
  engine().log().error(std::string("OnBannerAdLoaded_mf") + trueFalse(ShowingBanner_mf));
  if (bannerView_lf && ShowingBanner_lf) {
    adsEvent("al_ban_handle_on_ad_loaded_mf_lf");
    destroyView(Floor::Low);
    ShowingBanner_lf = false;
  }
  // The test is on the view alone, not on the flag as for the high floor: `request` does not raise
  // the medium flag, so it goes up here.
  if (!bannerView_mf) return;
  adsEvent("banner_handle_on_ad_loaded_mf");
  ShowingBanner_mf = true;
  bannerView_mf->show();
  climb(bannerLoadedAttempt, 3, 4, "banner_ad_load_IsInvoking_mf");
}

// With a low banner on screen, asking for the low floor again would destroy that banner and
// rebuild it. It stays instead, and only a climb is scheduled.
void AdmobBanner::HandleOnAdFailedToLoad_mf() {
  engine().log().error(std::string("OnBannerAdLoadFailed_mf_") + trueFalse(ShowingBanner_mf));
  if (ShowingBanner_lf) {
    climb(bannerLoadedAttempt, 3, 4, "banner_ad_failed_IsInvoking_hf");
    return;
  }
  adsEvent("banner_handle_ad_failed_to_load_mf");
  RequestBanner_lf();
}

// Only the low-failure counter starts over. `bannerLoadedAttempt` carries on, so repeated climbs
// above a low banner spread out to 81 seconds apart.
void AdmobBanner::HandleOnAdLoaded_lf() {
  engine().log().error(std::string("OnBannerAdLoaded_lf") + trueFalse(ShowingBanner_lf));
  if (!bannerView_lf) return;
  bannerRetryAttempt_lf = 0;
  adsEvent("banner_handle_on_ad_loaded_lf");
  ShowingBanner_lf = true;
  bannerView_lf->show();
  climb(bannerLoadedAttempt, 3, 4, "banner_ad_load_IsInvoking_lf");
}

// No floor is left below, so the walk restarts from the high floor. Its delays run on a counter of
// their own, apart from the climbs made while a banner is showing.
void AdmobBanner::HandleOnAdFailedToLoad_lf() {
  engine().log().error(std::string("OnBannerAdLoadFailed_lf_") + trueFalse(ShowingBanner_lf));
  adsEvent("banner_handle_ad_failed_to_load_lf");
  ShowingBanner_lf = false;
  climb(bannerRetryAttempt_lf, 2, 6, "banner_ad_failed_IsInvoking_lf");
}

void AdmobBanner::reflect() {
  hd::TypeRegistry::global()
      .add<AdmobBanner>("AdmobBanner")
      .base<hd::Component>()
      .field("bannerLoadedAttempt", &AdmobBanner::bannerLoadedAttempt)
      .field("bannerRetryAttempt_lf", &AdmobBanner::bannerRetryAttempt_lf)
      .field("bannerId_lf", &AdmobBanner::bannerId_lf)
      .field("bannerId_mf", &AdmobBanner::bannerId_mf)
      .field("bannerId_hf", &AdmobBanner::bannerId_hf)
      .field("bannerView_lf", &AdmobBanner::bannerView_lf)
      .field("bannerView_hf", &AdmobBanner::bannerView_hf)
      .field("bannerView_mf", &AdmobBanner::bannerView_mf)
      .field("TestAds", &AdmobBanner::TestAds)
      .field("TopCenter", &AdmobBanner::TopCenter)
      .field("TopLeft", &AdmobBanner::TopLeft)
      .field("TopRight", &AdmobBanner::TopRight)
      .field("BottomCenter", &AdmobBanner::BottomCenter)
      .field("BottomRight", &AdmobBanner::BottomRight)
      .field("BottomLeft", &AdmobBanner::BottomLeft)
      .field("ShowingBanner_lf", &AdmobBanner::ShowingBanner_lf)
      .field("ShowingBanner_mf", &AdmobBanner::ShowingBanner_mf)
      .field("ShowingBanner_hf", &AdmobBanner::ShowingBanner_hf)
      .method("ShowBanner", &AdmobBanner::ShowBanner)
      .method("HideBanner", &AdmobBanner::HideBanner)
      .method("DestroyBanner", &AdmobBanner::DestroyBanner)
      // The climb's delayed call finds it by this name.
      .action("RequestBanner_hf", [](AdmobBanner& self) { self.RequestBanner_hf(); });
}
