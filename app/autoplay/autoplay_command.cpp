/*
 * Defines the autoplay subcommand and what runs when it is chosen. Option values live in shared
 * objects that the parser fills and the returned closure reads later; the closure turns the level
 * text into first and last level, then plays in the window or in the terminal. Both ways check the
 * options before any play begins and return 2 when they are wrong.
 */
#include "app/autoplay/autoplay_command.hpp"

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli_checks.hpp"
#include "frontend/LevelCount.hpp"

namespace app {

int runAutoplay(const game::AutoplayOptions& options) {
  if (std::string bad = game::checkOptions(options); !bad.empty()) {
    std::cerr << "autoplay: " << bad << '\n';
    return 2;
  }
  return game::runAutoplayHeadless(options, std::cout);
}

Subcommand addAutoplayCommand(CLI::App& cli) {
  // Held by shared pointers because parsing and running happen after this function has returned;
  // references to locals would dangle by then.
  auto options = std::make_shared<game::AutoplayOptions>();
  // Levels count from 0, so the last is one below the count: 10 levels would give "0-9".
  const std::string allLevels = "0-" + std::to_string(kLevelCount - 1);
  auto levels = std::make_shared<std::string>(allLevels);
  auto trace = std::make_shared<bool>(false);
  auto window = std::make_shared<bool>(false);
  CLI::App* autoplay = cli.add_subcommand(
      "autoplay", "Play the story headless by a bot that walks, drives and taps as a player does; prints a table "
                  "per level and exits 0 when every level was completed and the progress stored is right");
  autoplay->add_option("--levels", *levels, "The levels to play in story order: one (5) or a range (3-7)")
      ->capture_default_str()
      ->check([allLevels](const std::string& text) {
        // An empty result accepts the text. The parsed range is tested first, since the
        // comparisons read through it; "7-3" is refused because its first level lies above its
        // last.
        const auto range = game::parseLevelRange(text);
        return range && range->first >= 0 && range->second < kLevelCount && range->first <= range->second
                   ? std::string()
                   : "takes a level or a range of levels within " + allLevels + ", such as 5 or 3-7";
      });
  autoplay->add_option("--dt", options->frameTime, "Frame time in seconds")
      ->capture_default_str()
      ->check(CLI::Range(0.001, 0.1));
  autoplay->add_option("--folder", options->folder,
                       "Keep the settings store and the log in this new folder (default: in memory)");
  autoplay->add_option("--seed", options->seed, "Seed of the game's random numbers")
      ->capture_default_str()
      ->check(wholeNumberUpTo(std::uint64_t(INT64_MAX)));  // the range a scenario's `seed` takes
  autoplay->add_flag("--window", *window, "Play in the desktop window, a demo to watch (paced to the screen)");
  autoplay->add_flag("--trace", *trace, "Print the bot's routes, finished tasks and stuck moments to standard error");
  return {autoplay, [options, levels, trace, window] {
            // Read without a test: typed text has passed the check above, and the default is
            // written in the same form.
            const auto range = game::parseLevelRange(*levels);
            options->firstLevel = range->first;
            options->lastLevel = range->second;
            // Standard error keeps the trace apart from the report on standard output.
            if (*trace) options->trace = &std::cerr;
            if (*window) {
              // Checked here because runAutoplayWindow opens its window without checking; wrong
              // options thus end the command before a window appears.
              if (std::string bad = game::checkOptions(*options); !bad.empty()) {
                std::cerr << "autoplay: " << bad << '\n';
                return 2;
              }
              return runAutoplayWindow(*options);
            }
            return runAutoplay(*options);
          }};
}

}  // namespace app
