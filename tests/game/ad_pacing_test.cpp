// The desktop build's ad pacing: the stored cap reaches the ad network, 120 s unless the
// store says otherwise, and a negative stored value is reported and replaced by the default.
#include "game/ad_pacing.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

TEST(AdPacing, TheStoredCapReachesTheAdNetwork) {
  struct Case {
    std::optional<int> stored;
    double cap;
    bool logged;
  };
  const Case cases[] = {
      {std::nullopt, 120, false}, {0, 0, false}, {1, 1, false}, {300, 300, false}, {-1, 120, true}, {-600, 120, true},
  };
  for (const Case& c : cases) {
    hd::resetProcessState();
    hd::EngineConfig cfg;
    cfg.echoLogToStderr = false;
    auto engine = hd::makeEngine(cfg);
    if (c.stored) engine->settings().setInt("FullScreenAdCapSeconds", *c.stored);
    EXPECT_EQ(engine->service<hd::AdsService>().sandbox().fullScreenCapSeconds, 0) << "a fresh network is uncapped";
    game::applyStoredAdPacing(*engine);
    const int label = c.stored.value_or(-9999);
    EXPECT_EQ(engine->service<hd::AdsService>().sandbox().fullScreenCapSeconds, c.cap) << label;
    bool logged = false;
    for (const hd::LogLine& l : engine->log().captured())
      logged |= l.level == hd::LogLevel::Error &&
                l.text == "The stored FullScreenAdCapSeconds is " + std::to_string(label) +
                              "; a cap cannot be negative, so full-screen ads keep 120 s apart";
    EXPECT_EQ(logged, c.logged) << label;
  }
}

}  // namespace
