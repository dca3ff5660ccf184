#pragma once
// The sandbox ad network, one per Engine (`hd::engine().service<AdsService>()`), in place of a mobile ads
// SDK. The game's face: initialise (with an adapter status report), the option that
// delivers ad events on the main thread, app-state notices, loads of rewarded, app-open and
// interstitial ads, banner views, and the user-consent service (`consent()`). The
// sandbox's own face, for tests, scenario scripts and the desktop: how the network answers
// (`sandbox()`), the full-screen ad on screen (`screen()`) and the banners (`banners()`).
//
// Every callback (initialisation, loads, ad events, rewards, app-state notices) and the
// pause and resume notices of full-screen ads are queued and run by `deliver`, which
// Engine::frame calls once per frame after the delayed calls and before the routines.
#include "engine/core/engine_module.hpp"
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_screen.hpp"
#include "engine/ads_sdk/ad_types.hpp"
#include "engine/ads_sdk/app_open_ad.hpp"
#include "engine/ads_sdk/banner_view.hpp"
#include "engine/ads_sdk/consent_service.hpp"
#include "engine/ads_sdk/delivery_queue.hpp"
#include "engine/ads_sdk/interstitial_ad.hpp"
#include "engine/ads_sdk/rewarded_ad.hpp"
#include "engine/ads_sdk/sandbox_settings.hpp"

namespace hd {

class Log;
struct TimeState;

// What `initialize` throws when the sandbox is set to refuse it.
struct AdsInitError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One load the game asked for, as tests read them back.
struct LoadRequest {
  AdFormat format;
  std::string unitId;
};

class AdsService : public EngineModule {
 public:
  // The frame's delivery point: everything the network has to say since the last one.
  void afterDelayedCalls() override { deliver(); }
  using InitCallback = std::function<void(const InitializationStatus&)>;
  using AppStateHandler = std::function<void(AppState)>;
  using SubscriptionId = std::uint64_t;

  // `pauseNotice` sends the engine's app pause (true) or resume (false) notice.
  AdsService(const TimeState& time, Log& log, AdScreen::PauseNotice pauseNotice);
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // The sandbox has no threads of its own and always delivers at the frame's delivery
  // point; the option is kept so the game sets itself up as it would on a phone.
  void setRaiseAdEventsOnMainThread(bool on) { mainThreadEvents_ = on; }
  bool raisesAdEventsOnMainThread() const { return mainThreadEvents_; }

  // Completes with the adapter statuses as `sandbox().init` says (a held call completes
  // once that becomes Ok or Fail); throws AdsInitError when it says Throw. Every call gets
  // its own completion.
  void initialize(InitCallback onComplete);
  bool initialized() const { return initialized_; }
  int initializeCalls() const { return initializeCalls_; }

  // App-state notices: the platform reports the player's trips to the background (not the
  // pauses that full-screen ads cause); subscribers hear at the delivery point.
  SubscriptionId subscribeAppState(AppStateHandler handler);
  void unsubscribeAppState(SubscriptionId id);
  std::size_t appStateSubscribers() const { return appStateHandlers_.size(); }
  void reportAppState(AppState state);

  // The formats' loads (RewardedAd::load, AppOpenAd::load). The answer follows the fill
  // rule of the unit at the time of the request.
  void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedAd::LoadCallback callback);
  void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                   AppOpenAd::LoadCallback callback);
  const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }
  // An interstitial's load (InterstitialAd::load), answered by the same fill rule.
  void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialAd::LoadCallback callback);
  // The user-consent service; its completions arrive at the same delivery point.
  ConsentService& consent() { return consent_; }
  // A banner view's load (BannerView::loadAd), answered by the same fill rule.
  void loadBanner(const std::string& unitId, const AdRequest& request, BannerLoadCallback callback);
  // The banner views: made here (BannerView::create), and what of them is on screen.
  BannerBoard& banners() { return banners_; }
  const BannerBoard& banners() const { return banners_; }

  SandboxSettings& sandbox() { return settings_; }
  AdScreen& screen() { return screen_; }

  // The frame's delivery point.
  void deliver();

 private:
  template <class AdPtr, class Callback, class Make>
  void requestLoad(AdFormat format, const std::string& unitId, Callback callback, Make make);
  void complete(const InitCallback& onComplete, bool ready);

  SandboxSettings settings_;
  DeliveryQueue queue_;
  AdScreen screen_;
  BannerBoard banners_;
  ConsentService consent_{queue_};
  bool mainThreadEvents_ = false;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  std::vector<InitCallback> heldInits_;
  std::map<SubscriptionId, AppStateHandler> appStateHandlers_;
  SubscriptionId nextSubscription_ = 1;
  std::vector<LoadRequest> loadRequests_;
  std::uint64_t responses_ = 0;
};

}  // namespace hd
