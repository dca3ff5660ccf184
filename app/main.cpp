// `hearthday`: the game in a window, or headless, or one of the subcommands below.
#include <vector>

#include <CLI/CLI.hpp>

#include "app/app_modes.hpp"
#include "app/autoplay/autoplay_command.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Hearthday: a day of family life. Plays in a window unless told otherwise."};
  app::PlayOptions play;
  app::addPlayOptions(cli, play);
  const std::vector<app::Subcommand> subcommands{
      app::addScenarioCommand(cli),
      app::addSoakCommand(cli),
      app::addAutoplayCommand(cli),
  };
  CLI11_PARSE(cli, argc, argv);
  for (const app::Subcommand& s : subcommands)
    if (*s.command) return s.run();
  return play.headless ? app::runHeadless(play) : app::runDesktop(play);
}
