#include "ads/AdsManager.hpp"

#include <exception>
#include <type_traits>

#include "ads/AdFormatComponent.hpp"
#include "ads/AdmobBanner.hpp"
#include "ads/AdmobBannerCustom.hpp"
#include "ads/AdmobInterstitial.hpp"
#include "ads/AdmobRewarded.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/text.hpp"

using hd::engine;

namespace {

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The coordinator's unit ids as content names them; the format components ask for them by
// these names.
struct UnitField {
  const char* name;
  std::string AdsManager::*id;
};
constexpr UnitField kUnitFields[] = {
    {"APPOpenID", &AdsManager::APPOpenID},
    {"BannerID_LF", &AdsManager::BannerID_LF},
    {"BannerID_MF", &AdsManager::BannerID_MF},
    {"BannerID_HF", &AdsManager::BannerID_HF},
    {"CustomBannerID_LF", &AdsManager::CustomBannerID_LF},
    {"CustomBannerID_MF", &AdsManager::CustomBannerID_MF},
    {"CustomBannerID_HF", &AdsManager::CustomBannerID_HF},
    {"InterstitialID_HF_50", &AdsManager::InterstitialID_HF_50},
    {"InterstitialID_HF_40", &AdsManager::InterstitialID_HF_40},
    {"InterstitialID_HF_30", &AdsManager::InterstitialID_HF_30},
    {"InterstitialID_HF_20", &AdsManager::InterstitialID_HF_20},
    {"InterstitialID_HF_10", &AdsManager::InterstitialID_HF_10},
    {"InterstitialID_HF", &AdsManager::InterstitialID_HF},
    {"InterstitialID_MF", &AdsManager::InterstitialID_MF},
    {"InterstitialID_LF", &AdsManager::InterstitialID_LF},
    {"RewardedID", &AdsManager::RewardedID},
};

// Finds the format component of the field's type on the coordinator's object and keeps it there.
template <auto Field>
AdFormatComponent* keepFormat(AdsManager& coordinator) {
  using Format = std::remove_pointer_t<std::remove_reference_t<decltype(coordinator.*Field)>>;
  coordinator.*Field = coordinator.gameObject()->getComponent<Format>();
  return coordinator.*Field;
}

// The format components, one row each, in the order they are configured.
constexpr AdFormatComponent* (*kFormats[])(AdsManager&) = {
    keepFormat<&AdsManager::admobInterstitial>,
    keepFormat<&AdsManager::admobBanner>,
    keepFormat<&AdsManager::AdmobAPOpen>,
    keepFormat<&AdsManager::admobBannerCustom>,
    keepFormat<&AdsManager::admobRewarded>,
};

}  // namespace

AdsConfig AdsManager::config() const {
  AdsConfig out;
  for (const UnitField& field : kUnitFields) out.units.emplace(field.name, trimmed(this->*field.id));
  out.testAds = adsType == AdsType::TestAds;
  return out;
}

// Runs when the object is created, before any format component's start issues its first load.
void AdsManager::awake() {
  instance = this;
  const AdsConfig given = config();
  for (auto keep : kFormats)
    if (AdFormatComponent* format = keep(*this)) format->configure(given);
  // No banner view exists yet, so nothing moves.
  if (admobBanner) admobBanner->positionFlag(bannerPosition) = true;
  engine().app().sleepTimeout = -1;  // never sleep
  engine().app().targetFrameRate = 60;
}

void AdsManager::start() {
  hd::AdsService& ads = engine().service<hd::AdsService>();
  ads.setRaiseAdEventsOnMainThread(true);
  try {
    ads.initialize(hd::whileAlive(*this, [](AdsManager& self, const hd::InitializationStatus& status) {
      self.onInitializationComplete(status);
    }));
  } catch (const std::exception&) {
    // The network never becomes ready: every gated request stays dropped for this run.
  }
  // In either case: a network that failed to start does not keep the plugin off.
  handler.AnalyseANRThreads();
}

void AdsManager::onInitializationComplete(const hd::InitializationStatus& status) {
  adsLoaded = true;
  hd::AdsService& ads = engine().service<hd::AdsService>();
  if (appStateSubscription_ == 0)
    appStateSubscription_ = ads.subscribeAppState(
        hd::whileAlive(*this, [](AdsManager& self, hd::AppState state) { self.onAppStateChanged(state); }));
  for (const auto& [name, adapter] : status.adapters) {
    if (adapter.state == hd::AdapterState::NotReady) engine().log().info("Adapter: " + name + " not ready.");
    else engine().log().info("Adapter: " + name + " is initialized.");
  }
}

// The return to the foreground is served by the resume rule, and an ad shown as the player
// leaves would never be seen, so neither notice does anything here.
void AdsManager::onAppStateChanged(hd::AppState) {}

void AdsManager::onApplicationPause(bool paused) {
  if (paused) {
    // A full-screen ad that opens pauses the app too; that is no trip to the background.
    if (!engine().service<hd::AdsService>().screen().showing()) isPaused = true;
    return;
  }
  if (!interstitialBool && !ScreenChangeBool && isPaused && AdmobAPOpen) AdmobAPOpen->ShowAppOpenAd();
  interstitialBool = false;
  ScreenChangeBool = false;
  isPaused = false;
}

void AdsManager::onDisable() { releaseAudio(); }

void AdsManager::onDestroy() {
  releaseAudio();
  DestroyAppOpenAd();
  if (instance == this) instance = nullptr;
}

void AdsManager::DestroyAppOpenAd() {
  if (appStateSubscription_ == 0) return;
  engine().service<hd::AdsService>().unsubscribeAppState(appStateSubscription_);
  appStateSubscription_ = 0;
}

void AdsManager::_ShowInterstitialAd() {
  if (!ready()) return;
  interstitialBool = true;
  startRoutine(interstitialRoutine());
}

hd::Routine AdsManager::interstitialRoutine() {
  if (admobInterstitial && admobInterstitial->HoldsAnAd()) {
    // Up for its 3 seconds even when the held ads were all shown already and nothing opens.
    if (adLoadingBG) adLoadingBG->setActive(true);
    holdAudio();
    if (adLoadingBG)
      if (auto* label = adLoadingBG->getComponentInChildren<hd::Text>(true)) label->text = "Ad is loading. Please Wait...";
    admobInterstitial->ShowInterstitial();
  } else if (admobInterstitial) {
    admobInterstitial->ShowInterstitial();  // nothing to show: it asks its top floor again
  }
  co_await hd::WaitNextFrame();
}

void AdsManager::holdAudio() {
  engine().audio().paused = true;
  if (holdsAudio_) return;
  holdsAudio_ = true;
  startRoutine(releaseAudioWhenClear());
}

hd::Routine AdsManager::releaseAudioWhenClear() {
  co_await hd::WaitUntil([this] {
    return !(adLoadingBG && adLoadingBG->activeSelf()) && !engine().service<hd::AdsService>().screen().showing();
  });
  releaseAudio();
}

void AdsManager::releaseAudio() {
  if (!holdsAudio_) return;
  holdsAudio_ = false;
  engine().audio().paused = false;
}

void AdsManager::_ShowBannerAd(std::string Position) {
  (void)Position;  // the place comes from the banner's position flags; the text is not used
  if (!ready()) return;
  if (admobBanner) admobBanner->ShowBanner();
}

void AdsManager::_HideBannerAd() {
  if (!ready()) return;
  if (admobBanner) admobBanner->HideBanner();
}

void AdsManager::_DestroyBannerAd() {
  if (!ready()) return;
  if (admobBanner) admobBanner->DestroyBanner();
}

void AdsManager::_ShowCustomBanner() {
  engine().log().error("_ShowCustomBanner");
  if (!ready()) return;
  engine().log().error("adsLoaded _ShowCustomBanner");
  // Destroy, want it again, then ask the high floor: the custom banner's own three steps.
  if (admobBannerCustom) admobBannerCustom->ShowCustomBanner();
}

void AdsManager::_DestroyCustomBannerAd() {
  engine().log().error("_DestroyCustomBannerAd");
  if (!ready()) return;
  engine().log().error("adsLoaded _DestroyCustomBannerAd");
  if (admobBannerCustom) admobBannerCustom->DestroyCustomBanner();
}

void AdsManager::_ResetBannerPosition(BannerPosition position) {
  // The scene's own setting stays; only the banner's flags and its low-floor view change.
  if (!admobBanner) return;
  // The other flags keep their values, so a new view may still go elsewhere; only the
  // low-floor view moves.
  admobBanner->positionFlag(position) = true;
  if (admobBanner->bannerView_lf) admobBanner->bannerView_lf->setPosition(AdmobBanner::placeOf(position));
}

void AdsManager::ResetBannerPositionTo(int position) {
  if (position >= 0 && position <= 5) _ResetBannerPosition(BannerPosition(position));
}

void AdsManager::reflect() {
  auto type = hd::TypeRegistry::global().add<AdsManager>("AdsManager");
  type.base<hd::Component>()
      .staticField("instance", &AdsManager::instance)
      .field("interstitialBool", &AdsManager::interstitialBool)
      .field("ScreenChangeBool", &AdsManager::ScreenChangeBool)
      .field("adsLoaded", &AdsManager::adsLoaded)
      .field("isPaused", &AdsManager::isPaused)
      .field("adsType", &AdsManager::adsType)
      .field("bannerPosition", &AdsManager::bannerPosition)
      .field("admobInterstitial", &AdsManager::admobInterstitial)
      .field("admobBanner", &AdsManager::admobBanner)
      .field("admobBannerCustom", &AdsManager::admobBannerCustom)
      .field("admobRewarded", &AdsManager::admobRewarded)
      .field("AdmobAPOpen", &AdsManager::AdmobAPOpen);
  for (const UnitField& field : kUnitFields) type.field(field.name, field.id);
  type.field("adLoadingBG", &AdsManager::adLoadingBG)
      .method("_ShowInterstitialAd", &AdsManager::_ShowInterstitialAd)
      .method("_ShowBannerAd", &AdsManager::_ShowBannerAd)
      .method("_HideBannerAd", &AdsManager::_HideBannerAd)
      .method("_DestroyBannerAd", &AdsManager::_DestroyBannerAd)
      .method("_ShowCustomBanner", &AdsManager::_ShowCustomBanner)
      .method("_DestroyCustomBannerAd", &AdsManager::_DestroyCustomBannerAd)
      .method("_ResetBannerPosition", &AdsManager::ResetBannerPositionTo)
      .method("DestroyAppOpenAd", &AdsManager::DestroyAppOpenAd);
}
