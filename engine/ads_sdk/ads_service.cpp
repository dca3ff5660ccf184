/*
 * Answers the game's ad requests from the sandbox settings, queueing each callback instead of
 * running it inside the request. The loads of the four formats share requestLoad and differ in the
 * function that builds the ad. Initialisation ends in complete, either straight from the queue or
 * by way of the held list that deliver empties. Answers wait in the queue until deliver runs, so a
 * caller that needs a result has to let a delivery pass.
 */
#include "engine/ads_sdk/ads_service.hpp"

namespace hd {

// settings_ is declared before the screen and the banner board, so it is already constructed when
// it is passed to them. Keep that order in the class.
AdsService::AdsService(const TimeState& time, Log& log, AdScreen::PauseNotice pauseNotice)
    : queue_(time, log),
      screen_(queue_, time, settings_, std::move(pauseNotice)),
      banners_(queue_, settings_, [this](const std::string& unitId, const AdRequest& request, BannerLoadCallback done) {
        loadBanner(unitId, request, std::move(done));
      }) {}

void AdsService::initialize(InitCallback onComplete) {
  // Counted before the outcome is looked at, so a call that throws or is held counts too.
  ++initializeCalls_;
  switch (settings_.init) {
    case InitOutcome::Throw: throw AdsInitError("the sandbox ad network refused to initialise");
    case InitOutcome::Hold: heldInits_.push_back(std::move(onComplete)); return;
    case InitOutcome::Ok:
    case InitOutcome::Fail: {
      // Success or failure is fixed here, while complete builds the adapter statuses from the
      // settings as they are at delivery.
      bool ready = settings_.init == InitOutcome::Ok;
      queue_.postNextFrame([this, onComplete = std::move(onComplete), ready] { complete(onComplete, ready); });
      return;
    }
  }
}

void AdsService::complete(const InitCallback& onComplete, bool ready) {
  // Set before the callback, so that initialized() is already true inside it, and set for a failed
  // outcome as well.
  initialized_ = true;
  if (onComplete) onComplete(settings_.initializationStatus(ready));
}

AdsService::SubscriptionId AdsService::subscribeAppState(AppStateHandler handler) {
  SubscriptionId id = nextSubscription_++;
  appStateHandlers_.emplace(id, std::move(handler));
  return id;
}

void AdsService::unsubscribeAppState(SubscriptionId id) { appStateHandlers_.erase(id); }

void AdsService::reportAppState(AppState state) {
  queue_.postNow([this, state] {
    // The ids are copied first because a handler may change the map while the loop runs. A handler
    // subscribed during the notice has to wait for the next one.
    std::vector<SubscriptionId> ids;
    for (const auto& [id, handler] : appStateHandlers_) ids.push_back(id);
    for (SubscriptionId id : ids) {
      auto it = appStateHandlers_.find(id);  // a handler may unsubscribe another
      if (it == appStateHandlers_.end() || !it->second) continue;
      // The copy keeps the function alive while it runs, even if the handler unsubscribes itself
      // and so erases its map entry.
      AppStateHandler handler = it->second;
      handler(state);
    }
  });
}

template <class AdPtr, class Callback, class Make>
void AdsService::requestLoad(AdFormat format, const std::string& unitId, Callback callback, Make make) {
  // Recorded before any check, so a request with an empty unit id is listed as well.
  loadRequests_.push_back(LoadRequest{format, unitId});
  if (unitId.empty()) {
    queue_.postNextFrame([callback] {
      if (callback) callback(AdPtr(), AdError{AdErrorCode::InvalidRequest, "The ad unit id is empty."});
    });
    return;
  }
  // Fill and delay are taken now, so a later change of the rule does not affect this request. The
  // adapter name is read when the answer runs.
  const FillRule rule = settings_.ruleFor(unitId);
  auto answer = [this, callback, make, unitId, fill = rule.fill] {
    if (!fill) {
      if (callback) callback(AdPtr(), AdError{AdErrorCode::NoFill, "No fill."});
      return;
    }
    ResponseInfo info;
    // The number goes up for filled requests alone: if the first load gets no fill and the second
    // is filled, the second is "sandbox-1".
    info.responseId = "sandbox-" + std::to_string(++responses_);
    info.adapter = settings_.adapters.empty() ? std::string("SandboxNetwork") : settings_.adapters.front();
    info.unitId = unitId;
    AdPtr ad = make(std::move(info));
    if (callback) callback(std::move(ad), std::nullopt);
  };
  if (rule.delaySeconds > 0) queue_.postAfter(rule.delaySeconds, std::move(answer));
  else queue_.postNextFrame(std::move(answer));
}

void AdsService::loadRewarded(const std::string& unitId, const AdRequest&, RewardedAd::LoadCallback callback) {
  requestLoad<std::shared_ptr<RewardedAd>>(AdFormat::Rewarded, unitId, std::move(callback), [this](ResponseInfo info) {
    return std::make_shared<RewardedAd>(std::move(info), settings_.reward, screen_);
  });
}

void AdsService::loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest&,
                             AppOpenAd::LoadCallback callback) {
  requestLoad<std::shared_ptr<AppOpenAd>>(AdFormat::AppOpen, unitId, std::move(callback),
                                          [this, orientation](ResponseInfo info) {
                                            return std::make_shared<AppOpenAd>(std::move(info), orientation, screen_);
                                          });
}

void AdsService::loadBanner(const std::string& unitId, const AdRequest&, BannerLoadCallback callback) {
  requestLoad<std::optional<ResponseInfo>>(AdFormat::Banner, unitId, std::move(callback), [](ResponseInfo info) {
    return std::optional<ResponseInfo>(std::move(info));
  });
}

void AdsService::loadInterstitial(const std::string& unitId, const AdRequest&, InterstitialAd::LoadCallback callback) {
  requestLoad<std::shared_ptr<InterstitialAd>>(AdFormat::Interstitial, unitId, std::move(callback),
                                               [this](ResponseInfo info) {
                                                 return std::make_shared<InterstitialAd>(std::move(info), screen_);
                                               });
}

void AdsService::deliver() {
  // Held calls stay held while the setting is Hold or Throw. The list is swapped out before
  // posting, so each held call is completed once.
  if (!heldInits_.empty() && (settings_.init == InitOutcome::Ok || settings_.init == InitOutcome::Fail)) {
    bool ready = settings_.init == InitOutcome::Ok;
    std::vector<InitCallback> held;
    held.swap(heldInits_);
    for (auto& onComplete : held)
      queue_.postNow([this, onComplete = std::move(onComplete), ready] { complete(onComplete, ready); });
  }
  screen_.step();
  // Delivery comes last, after the held initialisations and the screen's step have had their
  // chance to queue callbacks.
  queue_.deliver();
}

}  // namespace hd
