/*
 * Stages a game from a packed script and draws it once. start() checks the name, parses the
 * script, opens the session and only then stages the game; a failure returns null with error set.
 * frame() then draws with that session and drops the game.
 */
#include "app/web/web_picture.hpp"

#include <fstream>
#include <iostream>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "app/web/browser_page.hpp"
#include "engine/scenario/script_parser.hpp"

namespace app::web {

namespace {
const std::string kScripts = "/golden/";  // tests/golden/scripts, packed with the page
}

std::unique_ptr<WebPicture> WebPicture::start(const std::string& scriptName, int frames, std::string& error) {
  // With separators and dots refused, main_menu can only become /golden/main_menu.scenario,
  // directly inside kScripts.
  if (scriptName.find('/') != std::string::npos || scriptName.find('.') != std::string::npos) {
    error = "a picture's script is named without folder or extension, such as main_menu";
    return nullptr;
  }
  const std::string file = kScripts + scriptName + ".scenario";
  std::ifstream in(file);
  if (!in) {
    error = "no picture script " + scriptName;
    return nullptr;
  }
  const hd::ParsedScript script = hd::parseScript(in);
  if (!script.errors.empty()) {
    error = file + ":" + std::to_string(script.errors.front().line) + ": " + script.errors.front().message;
    return nullptr;
  }
  std::unique_ptr<WebPicture> p(new WebPicture());
  // Zero or a negative count falls back to 2 frames.
  p->frames_ = frames > 0 ? frames : 2;
  p->session_ = hd::platform::DesktopSession::open(desktopOptions(PlayOptions{}, false), error);
  if (!p->session_) return nullptr;
  p->game_ = stageScreenshot("", script, file);
  if (!p->game_) {
    error = "the picture's script " + file + " failed";
    return nullptr;
  }
  return p;
}

bool WebPicture::frame() {
  if (!game_) return false;
  session_->renderFrames(game_->engine(), frames_, 1.0 / 60, false);
  // Later calls stop at the check above, so the picture is drawn and reported once; session_ stays
  // open.
  game_.reset();
  BrowserPage::report("picture", "true");
  return false;
}

}  // namespace app::web
