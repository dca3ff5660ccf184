/*
 * Checks when a particle system counts as playing: from waking or play() until its duration has
 * run out in scaled time, or until it is stopped or disabled. Nothing drawn is looked at, only the
 * playing state, directly and through reflection.
 */
#include "engine/media/particle_system.hpp"

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class ParticleSystemTest : public ComponentTest {
 protected:
  // Fields bound before the object wakes, as content does.
  ParticleSystem* make(bool playOnAwake, float duration, bool loop) {
    GameObject* o = e().createObject("Smoke");
    o->setActive(false);
    auto* p = o->addComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->duration = duration;
    p->loop = loop;
    o->setActive(true);
    return p;
  }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationInScaledTime) {
  ParticleSystem* p = make(true, 0.5f, false);
  EXPECT_TRUE(p->isPlaying()) << "playOnAwake starts it when enabled";
  // At scale 0 these 120 frames add nothing to its age. Afterwards 0.5 s takes 30 frames of 1/60
  // s: still playing after 29, over after one more.
  e().time().timeScale = 0;
  frames(120);
  EXPECT_TRUE(p->isPlaying());
  e().time().timeScale = 1;
  frames(29);
  EXPECT_TRUE(p->isPlaying());
  frames(1);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, LoopsUntilStopped) {
  ParticleSystem* p = make(false, 0.5f, true);
  EXPECT_FALSE(p->isPlaying());
  p->play();
  // Ten seconds, twenty times its duration.
  frames(600);
  EXPECT_TRUE(p->isPlaying());
  p->stop();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, DisablingStopsAndReenablingReplaysOnAwakeOnly) {
  ParticleSystem* p = make(true, 10, false);
  p->setEnabled(false);
  EXPECT_FALSE(p->isPlaying());
  // Ignored while disabled; it is playOnAwake that starts it again below.
  p->play();
  EXPECT_FALSE(p->isPlaying()) << "a disabled system does not play";
  p->setEnabled(true);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(get(*p, "playing").describe(), "true");
  call(*p, "Stop");
  EXPECT_FALSE(p->isPlaying());
}

}  // namespace
}  // namespace hd::test
