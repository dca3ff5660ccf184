// The runs without a window: scenario scripts, the soak run, and the headless look at the
// game's start (`--headless`).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/app_modes.hpp"
#include "app/cli_checks.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenario/headless_preview.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"
#include "bot/soak_run.hpp"

namespace app {

// CLI11 keeps a reference to the vector and fills it during the parse, after this function has
// returned. The vector is therefore shared: the run lambda owns it, and the returned Subcommand
// has to stay alive until the parse and the run are over.
Subcommand addScenarioCommand(CLI::App& cli) {
  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* scenario = cli.add_subcommand("scenario", "Run scenario scripts; prints failures and 'N passed, N failed'");
  scenario->add_option("FILE", *files, "Script files ('-' reads standard input), or folders of them")->required();
  return {scenario, [files] { return hd::runScenarioFiles(*files, game::scenarioSetup(), std::cout); }};
}

Subcommand addSoakCommand(CLI::App& cli) {
  auto options = std::make_shared<game::SoakOptions>();
  // The folder is set before the options are declared because capture_default_str() copies the
  // value of that moment into the help text.
  options->folder = std::filesystem::temp_directory_path() / "hearthday-soak";
  CLI::App* soak = cli.add_subcommand("soak", "Play hours of game time with every ad failing; print what stays bounded");
  // Both ends of the range are accepted, so 0 hours is refused during the parse and runSoak() is
  // not reached.
  soak->add_option("--hours", options->hours, "Whole hours of game time")
      ->capture_default_str()
      ->check(CLI::Range(1, game::kMostSoakHours));
  soak->add_option("--folder", options->folder, "Where the log and event files go")->capture_default_str();
  return {soak, [options] { return game::runSoak(*options, std::cout); }};
}

// Each option writes straight into `o`, so `o` must outlive the parse. An option that is not given
// leaves its field as it was.
void addPlayOptions(CLI::App& cli, PlayOptions& o) {
  cli.add_flag("--headless", o.headless, "Play without a window: boot the game and print the scene and labels on show");
  // TakeLast lets a repeated option win over the earlier one: `--seconds 3 --seconds 10` runs for
  // 10. By default CLI11 refuses a second value for a single-valued option.
  cli.add_option("--seconds", o.seconds, "How long --headless runs, in seconds of frame time")
      ->capture_default_str()
      ->check(finiteRange(0.0, 1e6))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // ./scripts/play passes a default first
  cli.add_option("--scene", o.scene, "Start in this scene instead of the boot scene");
  // Makes a callback that raises `flag` when a value is parsed, so a size typed out can be told
  // from a default that happens to be equal. The callback refers to the field in `o` itself, not
  // to a copy.
  const auto given = [](bool& flag) { return [&flag](const std::string&) { flag = true; }; };
  cli.add_option("--width", o.width, "Window width in pixels (in place of the stored size, this start)")
      ->capture_default_str()
      ->check(CLI::Range(64, 8192))
      ->each(given(o.sizeGiven));
  // Shares sizeGiven with --width: either one alone marks the whole size as given, and the other
  // side keeps its default.
  cli.add_option("--height", o.height, "Window height in pixels")
      ->capture_default_str()
      ->check(CLI::Range(64, 8192))
      ->each(given(o.sizeGiven));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)")->each(given(o.fullscreenGiven));
  cli.add_option("--frames", o.frames,
                 "Stop after this many frames (with --headless: frames of 1/60 s in place of --seconds; with "
                 "--screenshot: frames of 1/60 s, default 1)")
      ->check(CLI::Range(std::int64_t(1), std::int64_t(1000000)));
  // The handle is kept for the two rules below. As --script needs --screenshot and --set-up
  // excludes it, --script and --set-up cannot be combined either.
  CLI::Option* screenshot =
      cli.add_option("--screenshot", o.screenshot, "Render offscreen and write the last frame to this PNG file");
  cli.add_option("--script", o.script, "With --screenshot: scenario commands to run before the frames are drawn")
      ->check(CLI::ExistingFile)
      ->needs(screenshot);
  cli.add_option("--set-up", o.setUp,
                 "In the window: scenario commands that put the game where the player takes over (a fresh store)")
      ->check(CLI::ExistingFile)
      ->excludes(screenshot);
  cli.add_option("--ui-scale", o.uiScale, "Size of the on-screen widgets (Ctrl +/- changes it while playing)")
      ->capture_default_str()
      ->check(finiteRange(0.5, 3.0))
      ->each(given(o.uiScaleGiven));
  cli.add_option("--render-scale", o.renderScale,
                 "Share of the window's size the 3D view is drawn at, 0.5 to 1 (in place of the stored RenderScale)")
      ->check(finiteRange(0.5, 1.0));
}

// Returns the preview's own status, except that a run which went well turns into 1 when content
// errors were counted.
int runHeadless(const PlayOptions& o) {
  hd::ScenarioSetup setup = game::scenarioSetup();
  // A content file that cannot be read is logged, the rest plays, and the run fails at the end.
  auto contentErrors = std::make_shared<std::size_t>(0);
  // std::function copies its lambda, so the counter is shared: whichever copy runs, the count can
  // be read here after the preview.
  setup.prepareEngine = [contentErrors](hd::Engine& e) {
    for (const hd::ContentError& err : game::prepareEngine(e)) {
      e.log().error(err.describe());
      ++*contentErrors;
    }
  };
  if (!o.scene.empty()) {
    // Started in a scene directly, the game still has the services the boot scene leaves.
    setup.bootScene = o.scene;
    // The captures copy the old functions before the assignment replaces prepareEngine. Calling
    // setup.prepareEngine inside the lambda instead would make it call itself without end. The
    // service objects are added after the engine is prepared.
    setup.prepareEngine = [prepare = setup.prepareEngine, add = setup.addServiceObjects](hd::Engine& e) {
      prepare(e);
      if (add) add(e);
    };
  }
  // A player's run keeps its progress in the per-user data folder.
  hd::PreviewOptions options;
  options.seconds = o.seconds;
  options.frames = o.frames;
  const std::filesystem::path data = hd::userDataFolder();
  // The store is opened before the preview has an engine, so its messages gather in this log
  // first.
  hd::Log openingLog;
  openingLog.setEchoToStderr(false);  // the preview reports its error lines itself
  options.settings = hd::SettingsStore::openFile(data / "settings.db", openingLog);
  options.logFile = data / "hearthday.log";
  // Taken after openFile(), so that what opening the store had to say is among the lines handed to
  // the preview.
  options.openingLines = openingLog.captured();
  const int status = hd::runHeadlessPreview(setup, options, std::cout);
  // A failing status from the preview is passed on as it is; with status 0 and 2 content errors
  // the run prints "2 errors" and returns 1.
  if (status == 0 && *contentErrors > 0) {
    std::cerr << "hearthday: the game's content has " << *contentErrors
              << (*contentErrors == 1 ? " error" : " errors") << " (the error lines above)\n";
    return 1;
  }
  return status;
}

}  // namespace app
