#include "ads/AdmobBannerCustom.hpp"

#include "analytics/AnalyticsManager.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

namespace {

// Without an analytics facade the event is skipped and the step goes on.
void adsEvent(const std::string& name) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->ADS(name);
}

const char* trueFalse(bool b) { return b ? "True" : "False"; }

const char* floorName(int floor) { return floor == 0 ? "hf" : floor == 1 ? "mf" : "lf"; }

}  // namespace

void AdmobBannerCustom::onDestroy() { destroyViews(); }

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

void AdmobBannerCustom::destroyViews() {
  for (Floor floor : {Floor::High, Floor::Medium, Floor::Low}) {
    auto& view = viewOf(floor);
    if (view) view->destroy();
    view.reset();
  }
}

std::shared_ptr<hd::BannerView>& AdmobBannerCustom::viewOf(Floor floor) {
  switch (floor) {
    case Floor::High: return customBannerView_hf;
    case Floor::Medium: return customBannerView_mf;
    case Floor::Low: return customBannerView_lf;
  }
  return customBannerView_hf;
}

void AdmobBannerCustom::RequestBanner_hf() { request(Floor::High); }
void AdmobBannerCustom::RequestBanner_mf() { request(Floor::Medium); }
void AdmobBannerCustom::RequestBanner_lf() { request(Floor::Low); }

void AdmobBannerCustom::request(Floor floor) {
  if (floor == Floor::High && !canShowBanner) {
    adsEvent("canShowBanner");
    return;
  }
  const std::string& id = floor == Floor::High     ? customBannerId_hf
                          : floor == Floor::Medium ? customBannerId_mf
                                                   : customBannerId_lf;
  const std::string unit = TestAds ? std::string(kTestUnitId) : id;
  destroyViews();
  auto& view = viewOf(floor);
  view = hd::BannerView::create(unit, hd::kMediumRectangleAdSize, hd::AdPosition::BottomLeft);
  switch (floor) {
    case Floor::High:
      view->onBannerAdLoaded += hd::whileAlive(*this, [](AdmobBannerCustom& self) { self.HandleOnAdLoaded_hf(); });
      view->onBannerAdLoadFailed +=
          hd::whileAlive(*this, [](AdmobBannerCustom& self, const hd::AdError&) { self.HandleOnAdFailedToLoad_hf(); });
      break;
    case Floor::Medium:
      view->onBannerAdLoaded += hd::whileAlive(*this, [](AdmobBannerCustom& self) { self.HandleOnAdLoaded_mf(); });
      view->onBannerAdLoadFailed +=
          hd::whileAlive(*this, [](AdmobBannerCustom& self, const hd::AdError&) { self.HandleOnAdFailedToLoad_mf(); });
      break;
    case Floor::Low:
      view->onBannerAdLoaded += hd::whileAlive(*this, [](AdmobBannerCustom& self) { self.HandleOnAdLoaded_lf(); });
      view->onBannerAdLoadFailed +=
          hd::whileAlive(*this, [](AdmobBannerCustom& self, const hd::AdError&) { self.HandleOnAdFailedToLoad_lf(); });
      break;
  }
  view->loadAd(hd::AdRequest{});
}

void AdmobBannerCustom::HandleOnAdLoaded_hf() { loaded(Floor::High); }
void AdmobBannerCustom::HandleOnAdLoaded_mf() { loaded(Floor::Medium); }
void AdmobBannerCustom::HandleOnAdLoaded_lf() { loaded(Floor::Low); }

void AdmobBannerCustom::loaded(Floor floor) {
  const std::string f = floorName(int(floor));
  if (canShowBanner) {
    engine().log().error("HandleOnAdLoaded_" + f);
    adsEvent("customBannerView_" + f + "_Show");
    if (auto& view = viewOf(floor)) view->show();
    return;
  }
  // Loaded after it was no longer wanted: nothing of it may stay.
  adsEvent("customBannerView_" + f + "_Show_false");
  engine().log().error("DestroyCustomBanner_" + f);
  DestroyCustomBanner();
}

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
      .method("RequestBanner_hf", &AdmobBannerCustom::RequestBanner_hf);
}
