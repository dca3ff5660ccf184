#include "rewards/TimerForSpin.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "engine/ui/text.hpp"

using hd::engine;

namespace {
// A part of a time span as "D1" / "D2" write it: at least `width` digits, a minus in front.
std::string digits(std::int64_t part, int width) {
  return (part < 0 ? "-" : "") + fmt::format("{:0{}}", std::llabs(part), width);
}
}  // namespace

void TimerForSpin::onEnable() {
  const std::string stored = keys::TIMER_KEY.get();
  // An unreadable stamp counts as long ago, so the wait is over at the first update.
  timeStamp = engine().culture().parseGeneral(stored).value_or(hd::DateTime{});
}

void TimerForSpin::update() {
  try {
    const std::int64_t elapsedMillis = hd::toUnixMillis(engine().clock().nowLocal()) - hd::toUnixMillis(timeStamp);
    const std::int64_t remainingMillis = std::llround(nextFreeTurn * 1000.0) - elapsedMillis;
    remainingTime = double(remainingMillis) / 1000.0;
    if (!timerText) throw std::runtime_error("TimerForSpin: timerText is not set");
    timerText->text = countdownText(remainingTime);
    if (remainingMillis <= 0) ActivateFreeSpin();
  } catch (const std::exception& ex) {
    engine().log().error(ex.what());
    ActivateFreeSpin();
  }
}

void TimerForSpin::onApplicationPause(bool paused) {
  if (paused) storeStamp();
}

void TimerForSpin::ActivateFreeSpin() {
  timeStamp = engine().clock().nowLocal();
  // Stored now: once hidden, the label gets no pause notice to store it by.
  storeStamp();
  gameObject()->setActive(false);
}

void TimerForSpin::storeStamp() {
  keys::TIMER_KEY.set(engine().culture().formatGeneral(timeStamp));
  keys::flush();
}

std::string TimerForSpin::countdownText(double remainingSeconds) {
  // Whole seconds toward zero, as a span's parts are; hours within the day.
  const auto total = std::int64_t(std::trunc(remainingSeconds));
  return fmt::format("Next Free Spin: {}:{}:{}", digits((total / 3600) % 24, 1), digits((total / 60) % 60, 2),
                     digits(total % 60, 2));
}

void TimerForSpin::reflect() {
  hd::TypeRegistry& registry = hd::TypeRegistry::global();
  registry.add<TimerForSpin>("TimerForSpin")
      .base<hd::Component>()
      .staticField("nextFreeTurn", &TimerForSpin::nextFreeTurn)
      .field("timerText", &TimerForSpin::timerText)
      .field("remainingTime", &TimerForSpin::remainingTime)
      .method("ActivateFreeSpin", &TimerForSpin::ActivateFreeSpin);
  // Scripts read and set the stamp as "YYYY-MM-DD HH:MM:SS", whatever the culture.
  hd::registration::checked<TimerForSpin, std::string>(
      registry, "timeStamp", [](const TimerForSpin& t) { return hd::formatIsoDateTime(t.timeStamp); },
      [](TimerForSpin& t, std::string text) -> std::string {
        std::optional<hd::DateTime> parsed = hd::parseIsoDateTime(text);
        if (!parsed) return "expected \"YYYY-MM-DD HH:MM:SS\", got \"" + text + "\"";
        t.timeStamp = *parsed;
        return {};
      });
}
