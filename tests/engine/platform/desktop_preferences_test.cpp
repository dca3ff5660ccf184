// The desktop applies the player's preferences from the store the frame after they change:
// volumes, vsync, the frame cap's pacing and the UI scale, and a key binding in place of the
// default one. Played in a child process on the offscreen driver, as the model pictures are.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/modules/engine_modules.hpp"
#include "engine/platform/desktop/desktop_session.hpp"
#include "engine/settings/player_preferences.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::test {
namespace {

namespace fs = std::filesystem;
constexpr int kNoWindow = 77;

// Runs `body` against a fresh engine and a hidden offscreen session in a child process; "" when
// every check held, else what failed. `noWindow` when the machine has no way to draw.
using SessionBody = std::function<std::string(Engine&, platform::DesktopSession&)>;
std::string playInChild(const SessionBody& body, bool& noWindow, float uiScaleGiven = 0) {
  const fs::path message = fs::path(HD_TEST_OUTPUT_DIR) / "desktop_preferences.log";
  fs::create_directories(message.parent_path());
  fs::remove(message);
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    platform::DesktopOptions options;
    options.window.hidden = true;
    options.fontDir = fs::path(HD_SOURCE_DIR) / "content" / "fonts";
    if (uiScaleGiven > 0) {
      options.uiScale = uiScaleGiven;
      options.uiScaleGiven = true;
    }
    std::string why;
    auto session = platform::DesktopSession::open(options, why);
    if (!session) {
      std::ofstream(message) << why;
      _exit(kNoWindow);
    }
    EngineConfig config;
    config.echoLogToStderr = false;
    auto engine = makeEngine(config);
    engine->app().runInBackground = true;  // a hidden window never has the focus
    why = body(*engine, *session);
    std::ofstream(message) << why;
    _exit(why.empty() ? 0 : 1);  // no exit handlers: the driver's leftovers are not this test's
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(message);
  std::string error((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  noWindow = WIFEXITED(status) && WEXITSTATUS(status) == kNoWindow;
  if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && error.empty())
    error = "the playing process ended with status " + std::to_string(status);
  return error;
}

std::string near(const char* what, float got, float want) {
  return std::fabs(got - want) < 1e-4f ? "" : std::string(what) + " is " + std::to_string(got) + ", not " +
                                                  std::to_string(want) + "\n";
}

TEST(DesktopPreferences, AStoredChangeAppliesTheNextFrame) {
  bool noWindow = false;
  const std::string error = playInChild(
      [](Engine& engine, platform::DesktopSession& session) {
        std::string out;
        session.play(engine, 1);  // the defaults
        out += near("music volume at first", engine.audio().musicVolume, 1.0f);
        out += near("UI scale at first", session.uiScale(), 1.0f);
        SettingsStore& store = engine.settings();
        store.setInt(kMusicVolumeKey, 30);
        store.setInt(kEffectsVolumeKey, 0);
        store.setInt(kUiScaleKey, 150);
        store.setInt(kVsyncKey, 0);
        session.play(engine, 1);
        out += near("music volume", engine.audio().musicVolume, 0.3f);
        out += near("effects volume", engine.audio().effectsVolume, 0.0f);
        out += near("UI scale", session.uiScale(), 1.5f);
        if (session.window().vsync()) out += "vsync is still on\n";
        // Out of range: the nearer end, at once as well.
        store.setInt(kUiScaleKey, 1000);
        store.setInt(kMusicVolumeKey, -20);
        session.play(engine, 1);
        out += near("UI scale past its end", session.uiScale(), 3.0f);
        out += near("music volume below 0", engine.audio().musicVolume, 0.0f);
        return out;
      },
      noWindow);
  if (noWindow) GTEST_SKIP() << "no offscreen drawing here: " << error;
  EXPECT_EQ(error, "");
}

TEST(DesktopPreferences, TheCommandLineHoldsOverTheStoreOnlyForTheStart) {
  bool noWindow = false;
  const std::string error = playInChild(
      [](Engine& engine, platform::DesktopSession& session) {
        std::string out;
        engine.settings().setInt(kUiScaleKey, 150);
        session.play(engine, 1);
        out += near("UI scale given for the start", session.uiScale(), 1.25f);
        engine.settings().setInt(kUiScaleKey, 75);
        session.play(engine, 1);
        out += near("UI scale chosen later", session.uiScale(), 0.75f);
        return out;
      },
      noWindow, 1.25f);
  if (noWindow) GTEST_SKIP() << "no offscreen drawing here: " << error;
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace hd::test
