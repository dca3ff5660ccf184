// The headless `hearthday`: runs scenario scripts, or boots the game and prints what it shows.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/scenario/headless_preview.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "game/game_setup.hpp"
#include "game/soak_run.hpp"

// Declares the options, parses them, then picks one run: soak, scenario scripts, or the preview
// when neither subcommand was given. The result of the chosen run is the exit code.
int main(int argc, char** argv) {
  CLI::App app{"Hearthday without a window: scenario scripts and a quick look at the game's start."};
  bool headless = false;
  double seconds = 3;
  app.add_flag("--headless", headless, "Boot the game and print the scene and labels on show (the default)");
  // Of `--seconds 3 --seconds 10` the 10 counts, where CLI11 would otherwise refuse the repeat.
  app.add_option("--seconds", seconds, "How long --headless runs, in seconds of frame time")
      ->capture_default_str()
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // ./scripts/play passes a default first
  std::string startScene;
  app.add_option("--scene", startScene, "Start --headless in this scene instead of the boot scene");

  std::vector<std::string> files;
  CLI::App* scenario = app.add_subcommand("scenario", "Run scenario scripts; prints failures and 'N passed, N failed'");
  // required() belongs to the subcommand, so a plain start without `scenario` needs no FILE.
  scenario->add_option("FILE", files, "Script files ('-' reads standard input)")->required();

  game::SoakOptions soakOptions;
  // Set before --folder is declared, whose capture_default_str() reads it for the help text.
  soakOptions.folder = std::filesystem::temp_directory_path() / "hearthday-soak";
  CLI::App* soak = app.add_subcommand("soak", "Play hours of game time with every ad failing; print what stays bounded");
  soak->add_option("--hours", soakOptions.hours, "Hours of game time")->capture_default_str();
  soak->add_option("--folder", soakOptions.folder, "Where the log and event files go")->capture_default_str();

  // The macro returns from main on --help and on a parse error. The variables bound above have
  // their final values from here on.
  CLI11_PARSE(app, argc, argv);
  // A subcommand converts to true when it was named on the command line.
  if (*soak) return game::runSoak(soakOptions, std::cout);
  hd::ScenarioSetup setup = game::scenarioSetup();
  if (*scenario) return hd::runScenarioFiles(files, setup, std::cout);
  if (!startScene.empty()) {
    // Started in a scene directly, the game still has the services the boot scene leaves.
    setup.bootScene = startScene;
    // The old prepareEngine is copied into the lambda before being replaced, so the new one calls
    // the old one and not itself. addServiceObjects may be empty, hence the test.
    setup.prepareEngine = [prepare = setup.prepareEngine, add = setup.addServiceObjects](hd::Engine& e) {
      prepare(e);
      if (add) add(e);
    };
  }
  // A player's run keeps its progress in the per-user data folder.
  hd::PreviewOptions options;
  options.seconds = seconds;
  const std::filesystem::path data = hd::userDataFolder();
  hd::Log openingLog;
  // Opening the store needs a log before there is an engine, so it gets one of its own.
  options.settings = hd::SettingsStore::openFile(data / "settings.db", openingLog);
  options.logFile = data / "hearthday.log";
  return hd::runHeadlessPreview(setup, options, std::cout);
}
