/*
 * Runs the boot sequence as a chain of routines. start() launches boot(), which resets settings
 * and starts delay(); that raises loading, update() answers by starting progress() once, and
 * progress() runs the tweens whose completion loads the next scene. On destruction the plain state
 * moves to a process-long copy, so instance stays usable. The helpers at the top format the
 * percentage.
 */
#include "frontend/Splash.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/tween/slider_tween.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"

using hd::engine;

namespace {

constexpr float kTweenSeconds = 10.0f;

// Where digits group with ',' the decimal mark is '.', elsewhere ',' (true of every culture the engine knows).
char decimalMark(const hd::Culture& culture) { return culture.formatN0(1000).find(',') != std::string::npos ? '.' : ','; }

// Up to seven significant digits without trailing zeros; exponent form below 1e-4 and from 1e7.
std::string generalNumber(float value, char mark) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Negative zero compares equal to 0 as well, so it loses its sign here.
  if (value == 0) return "0";
  // Rounding happens here, before the exponent is read, so a value that rounds up to the next
  // power of ten carries the right exponent.
  const std::string e = fmt::format("{:.6e}", double(value));  // "-d.dddddde+XX"
  const bool negative = e[0] == '-';
  const std::size_t at = e.find('e');
  std::string digits = e.substr(negative ? 1 : 0, at - (negative ? 1 : 0));
  digits.erase(1, 1);  // the point
  // Skips the 'e'; atoi takes the sign and the leading zero, so "e-02" gives -2.
  const int exponent = std::atoi(e.c_str() + at + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= 7 || exponent < -4) {
    out += digits.substr(0, 1);
    // 12500000 has the digits "125" and exponent 7, giving "1.25E+07" with a '.' mark; a single
    // digit gets no mark.
    if (digits.size() > 1) out += mark + digits.substr(1);
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else if (exponent < 0) {
    // 0.05 has the digit "5" and exponent -2, so one zero goes between the mark and the digit.
    out += "0" + std::string(1, mark) + std::string(std::size_t(-exponent - 1), '0') + digits;
  } else if (digits.size() <= std::size_t(exponent) + 1) {
    // 100 was trimmed to "1" with exponent 2, so two zeros are put back.
    out += digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
  } else {
    // 12.5 has the digits "125" and exponent 1, so the first two stand before the mark.
    out += digits.substr(0, std::size_t(exponent) + 1) + mark + digits.substr(std::size_t(exponent) + 1);
  }
  return out;
}

// The copy `instance` names once the boot scene is gone; it lives for the process.
Splash& retired() {
  static Splash copy;
  return copy;
}

}  // namespace

std::string Splash::percentText(float value) { return generalNumber(value, decimalMark(engine().culture())) + "%"; }

void Splash::start() { startRoutine(boot()); }

hd::Routine Splash::boot() {
  engine().log().error("Start");
  instance = this;
  // The rate-us flag is written twice, as the game always has.
  keys::batch([] {
    keys::RateUsPanel.set(0);
    keys::ShowRatePanel.set(0);
    keys::GameSound.set(0);
    keys::RateUsPanel.set(0);
  });
  engine().app().sleepTimeout = -1;  // never sleep
  startRoutine(delay());
  co_await hd::WaitForSeconds(0.2);
}

hd::Routine Splash::delay() {
  co_await hd::WaitForSeconds(2);
  loading = true;
}

void Splash::update() {
  // loadScene is a latch: loading stays true, so without it a new progress() would start on every
  // update.
  if (!loading || loadScene) return;
  loadScene = true;
  if (sliderBar) sliderBar->gameObject()->setActive(true);
  startRoutine(progress(LoadingSceneName));
}

hd::Routine Splash::progress(std::string sceneName) {
  co_await hd::WaitForSeconds(0.5);
  // Captures the name by value, because the tween calls this after the routine itself has run to
  // its end.
  auto load = [sceneName] { engine().scenes().loadScene(sceneName); };
  hd::Tween value = hd::tweenFloat([this] { return loadingVal; }, [this](float v) { loadingVal = v; }, 100.0f,
                                   kTweenSeconds);
  value.linkTo(*this).onUpdate([this] {
    if (loadingText) loadingText->text = percentText(loadingVal);
  });
  // The slider's tween ends the splash; without a slider the value's tween does.
  if (sliderBar) hd::tweenSlider(*sliderBar, 1.0f, kTweenSeconds, false).onComplete(load);
  else value.onComplete(load);
}

void Splash::onDestroy() {
  // A splash started later has already taken instance over, and an older one's state must not
  // replace it.
  if (instance != this) return;
  // loadingText and sliderBar are left out: they refer to the scene's own widgets, and the copy
  // keeps null pointers.
  Splash& copy = retired();
  copy.LoadingSceneName = LoadingSceneName;
  copy.loadingVal = loadingVal;
  copy.loading = loading;
  copy.loadScene = loadScene;
  copy.isSplashAds = isSplashAds;
  instance = &copy;
}

void Splash::reflect() {
  hd::TypeRegistry::global()
      .add<Splash>("Splash")
      .base<hd::Component>()
      .staticField("instance", &Splash::instance)
      .field("LoadingSceneName", &Splash::LoadingSceneName)
      .field("loadingText", &Splash::loadingText)
      .field("sliderBar", &Splash::sliderBar)
      .field("loadingVal", &Splash::loadingVal)
      .field("loading", &Splash::loading)
      .field("loadScene", &Splash::loadScene)
      .field("isSplashAds", &Splash::isSplashAds);
}
