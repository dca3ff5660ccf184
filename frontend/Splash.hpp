#pragma once
// The boot splash: resets the per-run flags, shows a bar and a percentage for 2 + 0.5 + 10
// seconds, then loads `LoadingSceneName`. The main menu reads and clears `isSplashAds`
// through `instance`, so the app-open ad shows on the first menu after boot only.
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class Slider;
class Text;
}  // namespace hd

class Splash : public hd::Behaviour {
 public:
  // The last started splash. Once its scene is gone this names a detached copy that keeps
  // the plain fields (isSplashAds among them), so the menu's read and clear stay valid.
  static inline Splash* instance = nullptr;

  std::string LoadingSceneName;
  hd::Text* loadingText = nullptr;
  hd::Slider* sliderBar = nullptr;
  float loadingVal = 0.0f;
  bool loading = false;
  bool loadScene = false;
  bool isSplashAds = true;

  void start() override;
  void update() override;
  void onDestroy() override;

  // The percentage text: `value` in general numeric form (at most seven significant digits,
  // the culture's decimal mark) followed by "%".
  static std::string percentText(float value);

  static void reflect();

 private:
  hd::Routine boot();
  hd::Routine delay();
  hd::Routine progress(std::string sceneName);
};
