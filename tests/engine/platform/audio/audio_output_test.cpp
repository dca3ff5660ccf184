/*
 * Runs the audio output on SDL's dummy driver and on a driver name that cannot open, and checks
 * voices, mixed frames and logged errors. Each test sets SDL_AUDIODRIVER before it opens the
 * output, then follows each engine frame with an update, which takes over the sounds that
 * components started. The device mixes on its own thread, so results that depend on it are polled
 * up to a deadline.
 */
#include "engine/platform/audio/audio_output.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/media/audio_source.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class DriverScope {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. If the
  // variable was unset, old_ stays empty and the destructor unsets it again.
  explicit DriverScope(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverScope() {
    if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  std::optional<std::string> old_;
};

class AudioOutputTest : public ComponentTest {};

TEST_F(AudioOutputTest, TheDummyDevicePlaysTheFramesSounds) {
  // Declared before the output, so the output is destroyed first and the driver name outlasts it.
  DriverScope driver("dummy");
  platform::AudioOutput out;
  ASSERT_TRUE(out.open(e().log(), game::contentDir() / "sounds")) << (errors().empty() ? "" : errors().back());
  EXPECT_TRUE(errors().empty());

  auto* music = add<AudioSource>("Music");
  music->clip = "menu-music";
  music->loop = true;
  music->play();
  music->playOneShot("click");
  for (int i = 0; i < 3; ++i) {
    frames(1);
    out.update(e());
  }
  // The looping music and the one-shot click: three updates take each sound once, not once per
  // frame.
  EXPECT_EQ(out.voiceCount(), 2u);
  EXPECT_TRUE(e().audio().started.empty());

  // The device's thread takes buffers on its own; wait (bounded) for it to have taken some.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (out.framesMixed() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(out.framesMixed(), 0u);

  // A looping voice does not run out by itself; destroying its source has to end it.
  e().destroy(music->gameObject());
  for (int i = 0; i < 2; ++i) {
    frames(1);
    out.update(e());
  }
  const auto stopped = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (out.voiceCount() > 0 && std::chrono::steady_clock::now() < stopped)  // the click runs out
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(out.voiceCount(), 0u);

  out.close();
  EXPECT_FALSE(out.isOpen());
  out.close();
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  DriverScope driver("no-such-driver");
  platform::AudioOutput out;
  EXPECT_FALSE(out.open(e().log()));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("Sound is off"), std::string::npos) << errors()[0];

  auto* s = add<AudioSource>("Speaker");
  s->clip = "click";
  s->play();
  frames(1);
  out.update(e());
  EXPECT_TRUE(e().audio().started.empty());  // taken even when nothing plays them
  EXPECT_EQ(out.voiceCount(), 0u);
  // Still only the error from open: updating without a device adds none.
  EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace hd::test
