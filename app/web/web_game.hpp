#pragma once
// The player's own game in the browser page: the desktop session in the page's canvas, played
// an animation frame at a time, its progress kept in the browser's storage and written back
// after each frame that changed it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/audio/audio_output.hpp"
#include "engine/platform/desktop/desktop_session.hpp"

namespace hd {
class Engine;
}

namespace app::web {

class WebGame {
 public:
  // nullptr and `error` when the canvas cannot be drawn on or the game cannot start.
  static std::unique_ptr<WebGame> start(const std::filesystem::path& dataFolder, const std::string& scene,
                                        std::string& error);
  ~WebGame();
  // One animation frame; false once the game has quit.
  bool frame();

 private:
  WebGame() = default;
  void reportFrame();
  void keepProgress();

  std::unique_ptr<hd::platform::DesktopSession> session_;
  std::unique_ptr<hd::Engine> engine_;
  hd::platform::AudioOutput audio_;
  std::uint64_t savedWrites_ = 0;
  bool refusalShown_ = false;
  bool firstFrameReported_ = false;
  double lastReport_ = 0;
  std::string shownScene_;
};

}  // namespace app::web
