// `hearthday`: the game in a window, or headless, or one of the subcommands below.
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/app_modes.hpp"
#include "app/autoplay/autoplay_command.hpp"
#include "app/help_text.hpp"
#include "game/game_setup.hpp"

namespace {

// What a mode lets through (a folder under a plain file, a disk that fills) ends here as one
// line naming the mode, and a failing exit, never as an abort.
int runReportingFailures(const std::string& mode, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    std::cerr << "hearthday" << (mode.empty() ? "" : " " + mode) << ": " << e.what() << '\n';
  } catch (...) {
    std::cerr << "hearthday" << (mode.empty() ? "" : " " + mode) << ": failed with an unknown error\n";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Hearthday: a day of family life. Plays in a window unless told otherwise."};
  cli.set_version_flag("--version", app::versionLine(), "Print the version and exit");
  cli.footer(app::helpFooter);
  app::PlayOptions play;
  app::addPlayOptions(cli, play);
  const std::vector<app::Subcommand> subcommands{
      app::addScenarioCommand(cli),
      app::addSoakCommand(cli),
      app::addAutoplayCommand(cli),
  };
  CLI11_PARSE(cli, argc, argv);
  // Every mode plays the content; without it nothing would start but a puzzling scene error.
  if (const std::string problem = game::contentFolderProblem(); !problem.empty()) {
    std::cerr << "hearthday: " << problem << '\n';
    return 1;
  }
  for (const app::Subcommand& s : subcommands)
    if (*s.command) return runReportingFailures(s.command->get_name(), s.run);
  return runReportingFailures("", [&] { return play.headless ? app::runHeadless(play) : app::runDesktop(play); });
}
