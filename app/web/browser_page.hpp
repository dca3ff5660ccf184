#pragma once
// The page around the game in the browser: the options in its address (`?autoplay`), its
// persistent storage (IndexedDB under a folder of the file system), the sound's start on the
// first touch, click or key, and what it reports to whoever watches the page (`window.hdReport`).
#include <string>

namespace app::web {

class BrowserPage {
 public:
  // Whether the address's query names this option (`?autoplay`, `?stored&x`).
  static bool hasOption(const std::string& name);
  // The value of `?name=value`, or "" when absent.
  static std::string option(const std::string& name);

  // Mounts the browser's storage at `folder` and starts reading it in; ready() once read.
  static void mountStorage(const std::string& folder);
  static bool storageReady();
  // False where the browser refused its storage (a private window): the files live in memory.
  static bool storageKept();
  // Writes the folder back to the browser's storage (asynchronously).
  static void saveStorage();

  // Lets the sound start on the first touch, click or key, as browsers require.
  static void startSoundOnFirstGesture();
  // Sets `window.hdReport[key]` to a JSON value.
  static void report(const std::string& key, const std::string& json);
  // `text` as a JSON string, quotes and all.
  static std::string jsonText(const std::string& text);
  // Milliseconds since the page began loading.
  static double pageMilliseconds();
};

}  // namespace app::web
