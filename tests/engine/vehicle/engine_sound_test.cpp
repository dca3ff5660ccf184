// The car's engine note: its pitch and volume against speed at the edges (stopped, top speed,
// beyond it, reversing), and the loop that plays only while the car is driven.
#include "engine/vehicle/engine_sound.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/audio_source.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

TEST(EngineNote, PitchAndVolumeRiseWithSpeedEitherWayAndStopAtTheTop) {
  const EngineTuning t;  // 0.8 .. 2.0 pitch, 0.35 .. 0.8 volume
  struct Case {
    float speed, maxSpeed, pitch, volume;
  };
  const Case cases[] = {
      {0, 20, 0.8f, 0.35f},        // stopped: idle
      {10, 20, 1.4f, 0.575f},      // half way
      {20, 20, 2.0f, 0.8f},        // at top speed
      {25, 20, 2.0f, 0.8f},        // above it (downhill): held at the top
      {-5, 20, 1.1f, 0.4625f},     // reversing rises the same way
      {-40, 20, 2.0f, 0.8f},       // reversing fast
      {10, 0, 0.8f, 0.35f},        // a car with no top speed idles
      {10, -5, 0.8f, 0.35f},
      {NAN, 20, 0.8f, 0.35f},
  };
  for (const Case& c : cases) {
    const EngineNote n = engineNoteFor(c.speed, c.maxSpeed, t);
    EXPECT_NEAR(n.pitch, c.pitch, 1e-5f) << c.speed << " of " << c.maxSpeed;
    EXPECT_NEAR(n.volume, c.volume, 1e-5f) << c.speed << " of " << c.maxSpeed;
  }
}

TEST_F(PhysicsTest, TheEngineLoopPlaysWhileTheCarIsDrivenAndFollowsItsSpeed) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  auto* kit = c->getComponent<VehicleController>();
  kit->maxSpeed = 10;
  auto* sound = c->addComponent<EngineSound>();
  frames(2);
  AudioSource* loop = sound->source();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->clip, "car-engine");
  EXPECT_TRUE(loop->loop);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_NEAR(loop->pitch, 0.8f, 0.02f);

  e().input().throttle = 1;
  frames(600);
  EXPECT_NEAR(loop->pitch, engineNoteFor(kit->forwardSpeed(), 10, sound->tuning).pitch, 1e-5f);
  EXPECT_GT(loop->pitch, 1.8f);

  // Parked: the engine stops, and the record shows it started once.
  e().audio().started.clear();
  kit->setEnabled(false);
  frames(2);
  EXPECT_FALSE(loop->isPlaying());
  kit->setEnabled(true);
  frames(2);
  EXPECT_TRUE(loop->isPlaying());
  ASSERT_EQ(e().audio().started.size(), 1u);
  EXPECT_EQ(e().audio().started[0].clip, "car-engine");
}

}  // namespace
}  // namespace hd::test
