#pragma once
// The autoplay bot in the browser page (`?autoplay`): each animation frame plays as many of the
// story's frames as fit in a slice of it and draws the last, so the story runs faster than
// real time. The progress goes to a folder of its own in the browser's storage, made anew;
// at the end the page reports what the terminal's autoplay prints and checks.
#include <filesystem>
#include <memory>
#include <string>

#include "bot/story_run.hpp"
#include "engine/platform/desktop/desktop_session.hpp"

namespace app::web {

class WebAutoplay {
 public:
  static std::unique_ptr<WebAutoplay> start(const std::filesystem::path& folder, std::string& error);
  // One animation frame; false once the story is over and reported.
  bool frame();

 private:
  WebAutoplay() = default;
  void finish();

  std::unique_ptr<hd::platform::DesktopSession> session_;
  std::unique_ptr<game::StoryRun> run_;
  game::AutoplayOptions options_;
  bool firstFrameReported_ = false;
};

// What a folder's store holds, for the page to report after a reload (`?stored`).
void reportStoredProgress(const std::filesystem::path& folder);

}  // namespace app::web
