// `hearthday` in the browser page: the storage is read in, then each animation frame plays the
// player's game, or with `?autoplay` the bot's whole story, or with `?script=main_menu` (and
// `&frames=N`) a still picture staged by one of the golden images' scripts. `?scene=Name` starts in a scene;
// `?stored` reports what the autoplay's folder holds (kept across a reload).
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/web/browser_page.hpp"
#include "app/web/web_autoplay.hpp"
#include "app/web/web_game.hpp"
#include "app/web/web_picture.hpp"

namespace {

const std::filesystem::path kDataFolder = "/data";

std::unique_ptr<app::web::WebGame> game;
std::unique_ptr<app::web::WebAutoplay> autoplay;
std::unique_ptr<app::web::WebPicture> picture;
bool started = false;

void fail(const std::string& error) {
  std::cerr << "Hearthday cannot start: " << error << '\n';
  app::web::BrowserPage::report("error", app::web::BrowserPage::jsonText(error));
  emscripten_cancel_main_loop();
}

void begin() {
  started = true;
  using app::web::BrowserPage;
  if (BrowserPage::hasOption("stored")) app::web::reportStoredProgress(kDataFolder / "autoplay");
  std::string error;
  try {
    if (BrowserPage::hasOption("autoplay")) autoplay = app::web::WebAutoplay::start(kDataFolder / "autoplay", error);
    else if (BrowserPage::hasOption("script"))
      picture = app::web::WebPicture::start(BrowserPage::option("script"), std::atoi(BrowserPage::option("frames").c_str()),
                                            error);
    else game = app::web::WebGame::start(kDataFolder, BrowserPage::option("scene"), error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!game && !autoplay && !picture) fail(error);
}

void frame() {
  if (!started) {
    if (!app::web::BrowserPage::storageReady()) return;
    begin();
    return;
  }
  try {
    const bool goesOn = game ? game->frame() : autoplay ? autoplay->frame() : picture && picture->frame();
    if (!goesOn) {
      game.reset();
      emscripten_cancel_main_loop();
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

}  // namespace

int main() {
  // The per-user data folder of the desktop is the browser's storage here.
  setenv("HEARTHDAY_DATA", kDataFolder.c_str(), 1);
  setenv("HEARTHDAY_CONTENT", "/content", 1);  // packed with the page
  app::web::BrowserPage::mountStorage(kDataFolder.string());
  app::web::BrowserPage::startSoundOnFirstGesture();
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
