#pragma once
// A still picture in the browser page (`?script=main_menu`): the game staged as the desktop's
// screenshots stage it from one of the golden images' scripts, a few frames drawn, then left
// on the canvas for whoever compares it with the desktop's image.
#include <memory>
#include <string>

#include "engine/platform/desktop/desktop_session.hpp"
#include "engine/scenario/scenario_session.hpp"

namespace app::web {

class WebPicture {
 public:
  static std::unique_ptr<WebPicture> start(const std::string& scriptName, int frames, std::string& error);
  // Draws the picture on the first call; false from then on.
  bool frame();

 private:
  WebPicture() = default;
  std::unique_ptr<hd::platform::DesktopSession> session_;
  std::unique_ptr<hd::ScenarioSession> game_;
  int frames_ = 2;
};

}  // namespace app::web
