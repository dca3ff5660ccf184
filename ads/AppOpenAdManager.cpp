/*
 * Keeps one app-open ad in hand through a cycle of load, show and reload. LoadAd drops the held ad
 * and requests another; the answer stores it, stamps loadTime and attaches the handlers, whose
 * opened, closed and failed notices each call LoadAd again. ShowAppOpenAd shows what is held or
 * falls back to a load. A failed load is only logged, with no retry scheduled, so the next request
 * waits for another call.
 */
#include "ads/AppOpenAdManager.hpp"

#include <fmt/format.h>

#include "engine/ads_sdk/app_open_ad.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

void AppOpenAdManager::start() {
  // Set at start rather than at creation, so callers find null until this behaviour has started.
  instance = this;
  LoadAd();
}

// A component that started later has already taken over instance, so only the current holder
// clears it.
void AppOpenAdManager::onDestroy() {
  if (ad) ad->destroy();
  ad.reset();
  if (instance == this) instance = nullptr;  // the menu calls through it without asking
}

void AppOpenAdManager::LoadAd() {
  const std::string unit = unitFor(APP_OpenUnitID);
  // The old ad goes before the request is sent, so nothing is held until a load succeeds.
  if (ad) {
    ad->destroy();
    ad.reset();
  }
  hd::AppOpenAd::load(unit, hd::ScreenOrientation::LandscapeLeft, hd::AdRequest{},
                      hd::whileAlive(*this, [](AppOpenAdManager& self, std::shared_ptr<hd::AppOpenAd> loaded,
                                               std::optional<hd::AdError> error) {
                        // A missing ad counts as a failure even without an error; the log then
                        // gives "no ad" as the reason.
                        if (!loaded || error) {
                          engine().log().error(
                              fmt::format("Failed to load the ad. (reason: {})", error ? error->text() : "no ad"));
                          return;
                        }
                        self.loadTime = engine().clock().nowUtc();
                        self.ad = loaded;
                        self.attachHandlers(*loaded);
                        self.isShowingAd = true;
                      }));
}

// Attached once, when the ad loads; showing it adds no second set.
void AppOpenAdManager::attachHandlers(hd::AppOpenAd& loaded) {
  loaded.onAdPaid += [](const hd::AdValue& value) {
    engine().log().info(fmt::format("App open ad paid {} {}.", value.valueMicros, value.currencyCode));
  };
  loaded.onAdImpressionRecorded += [] { engine().log().info("App open ad recorded an impression."); };
  loaded.onAdClicked += [] { engine().log().info("App open ad was clicked."); };
  loaded.onAdFullScreenContentOpened += hd::whileAlive(*this, [](AppOpenAdManager& self) {
    engine().log().info("App open ad full screen content opened.");
    self.LoadAd();
    self.isShowingAd = true;
  });
  loaded.onAdFullScreenContentClosed += hd::whileAlive(*this, [](AppOpenAdManager& self) {
    engine().log().info("App open ad full screen content closed.");
    self.LoadAd();
    self.isShowingAd = false;
  });
  loaded.onAdFullScreenContentFailed += hd::whileAlive(*this, [](AppOpenAdManager& self, const hd::AdError& error) {
    engine().log().error("App open ad failed to open full screen content with error : " + error.text());
    self.LoadAd();
    self.isShowingAd = false;
  });
}

void AppOpenAdManager::ShowAppOpenAd() {
  // The network's own answer decides here, not the age of the ad. The fallback load does not show
  // its ad when it arrives; that takes another call.
  if (ad && ad->canShowAd()) {
    ad->show();
    return;
  }
  LoadAd();
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad) return false;
  // Seconds become hours: 12600 s gives 3.5 and is available, while exactly 14400 s gives 4.0 and
  // is not.
  return hd::secondsBetween(loadTime, engine().clock().nowUtc()) / 3600.0 < kAvailableHours;
}

void AppOpenAdManager::reflect() {
  hd::TypeRegistry::global()
      .add<AppOpenAdManager>("AppOpenAdManager")
      .base<hd::Component>()
      .staticField("instance", &AppOpenAdManager::instance)
      .field("APP_OpenUnitID", &AppOpenAdManager::APP_OpenUnitID)
      .field("isShowingAd", &AppOpenAdManager::isShowingAd)
      .property<std::string>(
          "loadTime", [](const AppOpenAdManager& m) { return hd::formatIsoDateTime(m.loadTime); },
          [](AppOpenAdManager& m, std::string text) {
            // Text that does not parse leaves loadTime unchanged.
            if (auto when = hd::parseIsoDateTime(text)) m.loadTime = *when;
          })
      .field("TestAds", &AppOpenAdManager::TestAds)
      .method("ShowAppOpenAd", &AppOpenAdManager::ShowAppOpenAd)
      .method("LoadAd", &AppOpenAdManager::LoadAd);
}
