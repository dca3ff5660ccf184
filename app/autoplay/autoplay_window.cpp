// `hearthday autoplay --window`: the bot plays in the desktop window, a demo a person can
// watch. The window paces the frames; the bot decides before each one. The story plays on an
// in-memory store, so a demo never touches the player's own progress.
#include <iostream>
#include <string>

#include "app/autoplay/autoplay_command.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/audio/audio_output.hpp"
#include "game/game_setup.hpp"

namespace app {

int runAutoplayWindow(game::AutoplayOptions options) {
  std::string error;
  auto session = hd::platform::DesktopSession::open(desktopOptions(PlayOptions{}, false), error);
  if (!session) {
    std::cerr << "autoplay: no window to play in (" << error << "); without --window it plays in the terminal\n";
    return kNoWindowExitCode;
  }
  hd::platform::AudioOutput audio;
  options.frameLoop = [&](hd::Engine& engine, const std::function<bool()>& botFrame) {
    audio.open(engine.log(), game::contentDir() / "sounds");
    session->beforeFrame = [&](hd::Engine& e) {
      if (!botFrame()) e.app().quit();  // the story is over: the window closes
    };
    session->afterFrame = [&](hd::Engine& e) { audio.update(e); };
    session->play(engine);
    audio.close();
  };
  return game::runAutoplayHeadless(options, std::cout);
}

}  // namespace app
