#pragma once
// The ways `hearthday` runs. main() only parses the command line and hands over: a subcommand
// adds itself to the parser and says what runs when it is chosen; with none, the game plays
// in a window, or headless with --headless.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}
namespace hd {
class ScenarioSession;
struct ParsedScript;
}

namespace app {

struct Subcommand {
  CLI::App* command = nullptr;
  std::function<int()> run;
};

Subcommand addScenarioCommand(CLI::App& cli);
Subcommand addSoakCommand(CLI::App& cli);

// The options of a play without a subcommand, in a window or headless.
struct PlayOptions {
  bool headless = false;
  double seconds = 3;
  std::string scene;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::int64_t frames = 0;
  std::string screenshot;
  std::string script;
  std::string setUp;  // the window's set-up script
  float uiScale = 1.0f;
  std::optional<float> renderScale;
  // Which of the above the command line gave (they hold over the stored preferences).
  bool sizeGiven = false;
  bool fullscreenGiven = false;
  bool uiScaleGiven = false;
};
void addPlayOptions(CLI::App& cli, PlayOptions& options);

int runHeadless(const PlayOptions& options);
// Opens the window and plays; with a screenshot file, renders offscreen and writes it.
// Returns 3 when no window can be opened.
int runDesktop(const PlayOptions& options);
int runScreenshot(const PlayOptions& options);
// The game as a screenshot sets it up: a scenario session started in `scene` (or as the
// script starts it), the script's commands run. nullptr when it cannot start (said on stderr).
std::unique_ptr<hd::ScenarioSession> stageScreenshot(const std::string& scene, const hd::ParsedScript& script,
                                                     const std::string& scriptName);
// With a set-up script: the script puts the game in place, then the player plays on in the window.
int runScriptedWindow(const PlayOptions& options);

inline constexpr int kNoWindowExitCode = 3;

}  // namespace app
