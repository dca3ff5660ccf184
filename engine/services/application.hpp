#pragma once
// What the game asks of the platform: quit, open a link, the app's identifier and platform,
// frame-rate and screen-sleep settings. Headless, links are recorded rather than opened.
#include <functional>
#include <string>
#include <vector>

namespace hd {

class Log;

enum class Platform { Desktop, Android, IPhone };

class Application {
 public:
  explicit Application(Log& log) : log_(log) {}

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens `url` with the platform's handler (never a shell). Only http, https and market
  // links are passed on; anything else is refused with an error line.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  void clearOpenedUrls() { opened_.clear(); }
  // The desktop front end sets this to hand links to the system browser.
  std::function<void(const std::string&)> urlOpener;

  std::string identifier = "com.hearthday.game";
  std::string version = "1.0";
  Platform platform = Platform::Desktop;
  bool isEditor = false;
  int targetFrameRate = -1;
  int sleepTimeout = -2;  // -1 never sleep, -2 system setting
  bool runInBackground = false;

 private:
  Log& log_;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
};

}  // namespace hd
