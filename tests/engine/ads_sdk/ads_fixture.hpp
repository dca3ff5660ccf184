#pragma once
// A fresh engine per test with its sandbox ad network, frames of 1/60 s, and a behaviour that
// records the app pause and resume notices it hears.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {

class NoticeProbe : public Behaviour {
 public:
  std::vector<std::string>* record = nullptr;
  void onApplicationPause(bool paused) override {
    if (record) record->push_back(paused ? "pause" : "resume");
  }
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine_ = hd::makeEngine(cfg);
  }
  void TearDown() override { engine_.reset(); }
  // For table rows that each need an untouched network.
  void freshEngine() {
    engine_.reset();
    SetUp();
  }

  Engine& e() { return *engine_; }
  AdsService& ads() { return engine_->service<hd::AdsService>(); }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  // Loads a rewarded ad for `unit` and runs frames until it answered; nullptr on no fill.
  std::shared_ptr<RewardedAd> loadedRewarded(const std::string& unit = "unit/rewarded") {
    std::shared_ptr<RewardedAd> got;
    bool answered = false;
    RewardedAd::load(unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
      got = std::move(ad);
      answered = true;
    });
    for (int i = 0; i < 600 && !answered; ++i) frames(1);
    EXPECT_TRUE(answered);
    return got;
  }
  std::shared_ptr<AppOpenAd> loadedAppOpen(const std::string& unit = "unit/app-open") {
    std::shared_ptr<AppOpenAd> got;
    AppOpenAd::load(unit, ScreenOrientation::LandscapeLeft, AdRequest{},
                    [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError>) { got = std::move(ad); });
    frames(1);
    return got;
  }
  // Attaches a recorder to every event of `ad`: "opened", "impression", "paid 12000 USD", ...
  static void recordEvents(FullScreenAd& ad, std::vector<std::string>& out) {
    ad.onAdFullScreenContentOpened += [&out] { out.push_back("opened"); };
    ad.onAdImpressionRecorded += [&out] { out.push_back("impression"); };
    ad.onAdPaid += [&out](const AdValue& v) { out.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    ad.onAdClicked += [&out] { out.push_back("clicked"); };
    ad.onAdFullScreenContentClosed += [&out] { out.push_back("closed"); };
    ad.onAdFullScreenContentFailed += [&out](const AdError& err) { out.push_back("failed: " + err.text()); };
  }
  NoticeProbe* noticeProbe(std::vector<std::string>& record) {
    auto* p = e().createObject("NoticeProbe")->addComponent<NoticeProbe>();
    p->record = &record;
    return p;
  }

  std::unique_ptr<Engine> engine_;
};

using Lines = std::vector<std::string>;

}  // namespace hd::test
