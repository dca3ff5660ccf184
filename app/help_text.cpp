/*
 * Builds the text that goes with the program's options: a version line and a footer of keys,
 * environment variables and files. The footer asks for the data folder and the content folder at
 * the moment it is called, so it shows the paths in force on this machine and under the current
 * environment. Nothing is kept between calls.
 */
#include "app/help_text.hpp"

#include <fmt/format.h>

#include "engine/services/data_folder.hpp"
#include "game/game_setup.hpp"

namespace app {

// The std::string comes first so that + joins text; two plain literals could not be added.
std::string versionLine() { return std::string("hearthday ") + HD_VERSION; }

// The three {} are filled in order: the data folder, the content path, and where that path came
// from. A literal brace added to this text must be doubled, or fmt takes it for a placeholder.
std::string helpFooter() {
  const game::ContentFolder content = game::findContentFolder();
  return fmt::format(
      "Keys:\n"
      "  W A S D, arrow keys     walk, or drive while the driving controls are on screen\n"
      "  Space                   brake\n"
      "  E, Enter                the action button (hold it for the hold-to-fill buttons)\n"
      "  Escape                  back\n"
      "  P, Pause                pause\n"
      "  F11, Alt+Enter          fullscreen on or off\n"
      "  F12                     save a screenshot\n"
      "  F3                      frame figures\n"
      "  Ctrl +, Ctrl -, Ctrl 0  larger, smaller or normal on-screen widgets\n"
      "  A game controller: left stick, triggers, A action, B back, Start pause.\n"
      "\n"
      "Environment:\n"
      "  HEARTHDAY_DATA     the data folder (settings, progress, log, screenshots)\n"
      "  XDG_DATA_HOME      without HEARTHDAY_DATA the data folder is $XDG_DATA_HOME/hearthday,\n"
      "                     without either ~/.local/share/hearthday\n"
      "  HEARTHDAY_CONTENT  the game's content folder (scenes, models, fonts), in place of the\n"
      "                     installed one (share/hearthday beside the bin/ of the program)\n"
      "  HD_GL=es           ask for OpenGL ES 3.0 before OpenGL 3.3\n"
      "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's own choice of display and sound drivers\n"
      "\n"
      "Files, in the data folder {}:\n"
      "  settings.db        settings and progress (SQLite)\n"
      "  hearthday.log      the game's log\n"
      "  analytics.jsonl    the analytics events, one JSON line each\n"
      "  screenshots/       F12's screenshots\n"
      "Content: {} ({})\n",
      hd::userDataFolder().string(), content.path.string(), content.from);
}

}  // namespace app
