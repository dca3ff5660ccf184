#pragma once
// A fresh engine with the game's classes registered and an ads coordinator object built the
// way content builds it (fields set before it wakes), live mode with made-up sandbox units.
#include <functional>
#include <string>

#include "ads/AdmobRewarded.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/game_object.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {

class AdsGameTest : public ComponentTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    ComponentTest::SetUp();
  }
  // For table rows that each need an untouched engine and network.
  void freshEngine() {
    engine_.reset();
    SetUp();
  }

  struct Coordinator {
    GameObject* object = nullptr;
    AdsManager* manager = nullptr;
    AdmobRewarded* rewarded = nullptr;
    AppOpenAdManager* appOpen = nullptr;
  };
  // `configure` runs on the coordinator before it wakes, as scene values would.
  Coordinator coordinator(const std::function<void(AdsManager&, AdmobRewarded&, AppOpenAdManager&)>& configure = {}) {
    Coordinator c;
    c.object = e().createObject("AdsManager");
    c.object->setActive(false);
    c.manager = c.object->addComponent<AdsManager>();
    c.rewarded = c.object->addComponent<AdmobRewarded>();
    c.appOpen = c.object->addComponent<AppOpenAdManager>();
    c.manager->adsType = AdsManager::AdsType::LiveAds;
    c.manager->RewardedID = "unit/rewarded";
    c.manager->APPOpenID = "unit/app-open";
    if (configure) configure(*c.manager, *c.rewarded, *c.appOpen);
    c.object->setActive(true);
    return c;
  }
  AdsService& ads() { return e().service<hd::AdsService>(); }

  std::size_t count(const std::string& line) {
    std::size_t n = 0;
    for (const LogLine& l : e().log().captured()) n += l.text == line;
    return n;
  }
  bool logged(LogLevel level, const std::string& line) {
    for (const LogLine& l : e().log().captured())
      if (l.level == level && l.text == line) return true;
    return false;
  }
  std::size_t loads(AdFormat format) {
    std::size_t n = 0;
    for (const LoadRequest& r : ads().loadRequests()) n += r.format == format;
    return n;
  }
};

}  // namespace hd::test
