// The wheel scene's tuning: the spin's curve (checked against values worked out by hand, and
// never turning back), a prize table that pays more than a spin costs over the twelve stop
// draws, and an assembly whose pointer stands over the slot the draw rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "game/game_setup.hpp"
#include "rewards/DotForSound.hpp"
#include "rewards/DotLight.hpp"
#include "rewards/FortuneWheel.hpp"
#include "rewards/FortuneWheelConfig.hpp"
#include "rewards/WheelPart.hpp"
#include "tests/game/game_engine.hpp"

namespace {

class WheelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = game::test::freshGameEngine(game::test::Services::None);
    ASSERT_EQ(engine_->scenes().loadNow("Wheel"), "");
    config = FortuneWheelConfig::Instance();
    wheel = FortuneWheel::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(wheel, nullptr);
  }
  void TearDown() override {
    engine_.reset();
    hd::resetProcessState();
  }
  template <class T>
  int countUnder(hd::GameObject* root) {
    int n = 0;
    root->visit([&n](hd::GameObject& o) { n += o.getComponent<T>() != nullptr; });
    return n;
  }

  std::unique_ptr<hd::Engine> engine_;
  FortuneWheelConfig* config = nullptr;
  FortuneWheel* wheel = nullptr;
};

TEST_F(WheelSceneTest, SpinCurveEasesOutAndNeverTurnsBack) {
  const hd::AnimationCurve& curve = config->animationCurve;
  struct Case {
    float time, value;
  };
  // Keys (0, 0, out 2.5), (0.6, 0.92, in/out 0.6), (1, 1, in 0). At 0.3, half of the first
  // 0.6-long segment: 0.125*0.6*2.5 + 0.5*0.92 - 0.125*0.6*0.6; at 0.8, half of the second
  // 0.4-long one: 0.5*0.92 + 0.125*0.4*0.6 + 0.5*1.
  for (const Case& c : {Case{0, 0}, Case{0.3f, 0.6025f}, Case{0.6f, 0.92f}, Case{0.8f, 0.99f}, Case{1, 1}})
    EXPECT_NEAR(curve.evaluate(c.time), c.value, 1e-5) << c.time;
  float last = curve.evaluate(0);
  for (int i = 1; i <= 1000; ++i) {
    const float v = curve.evaluate(float(i) / 1000);
    ASSERT_GE(v, last - 1e-6f) << "the disc would turn back at " << float(i) / 1000;
    ASSERT_LE(v, 1.0f + 1e-6f);
    last = v;
  }
}

TEST_F(WheelSceneTest, ASpinPaysMoreThanItCostsOnAverage) {
  ASSERT_EQ(config->prizes.size(), 8u);
  int total = 0;
  int paysBack = 0;
  for (int draw = 0; draw < 12; ++draw) {
    const int prize = config->prizes[std::size_t(draw % 8)];
    total += prize;
    paysBack += prize >= wheel->cost;
  }
  EXPECT_GT(total, 12 * wheel->cost);
  EXPECT_LT(paysBack, 12);  // not every spin wins
  EXPECT_GT(config->speedMultiplier, 0);
  EXPECT_GT(config->duration, 0);
}

TEST_F(WheelSceneTest, AssemblyMatchesThePrizeTable) {
  EXPECT_EQ(int(wheel->wheelParts.size()), wheel->rewardCount());
  EXPECT_EQ(countUnder<DotForSound>(wheel->wheelToRotate), wheel->rewardCount());
  EXPECT_EQ(wheel->lightCount(), 29);
  EXPECT_EQ(wheel->audSource.size(), 5u);
  EXPECT_EQ(wheel->dots.size(), 2u);
  for (WheelPart* slot : wheel->wheelParts) {
    auto* region = slot->gameObject()->getComponent<hd::Collider2D>();
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->isTrigger);
  }
  // The pointer stands at angle 0 of the disc, straight above its centre.
  hd::GameObject* pointer = engine_->findByName("Pointer", true);
  ASSERT_NE(pointer, nullptr);
  const hd::Vec3 centre = wheel->wheelToRotate->transform().position();
  const hd::Vec3 at = pointer->transform().position();
  EXPECT_NEAR(at.x, centre.x, 1e-5);
  EXPECT_FALSE(pointer->getComponent<hd::Collider2D>()->isTrigger);
}

}  // namespace
