/*
 * Runs one coroutine that starts the menu load, advances the bar frame by frame and releases the
 * new scene when load and bar are both complete. The slider's own value serves as the timer.
 */
#include "frontend/Loading.hpp"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/core/async_operation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

using hd::engine;

std::string Loading::percentText(float value) {
  // lround gives the nearest whole percent: 0.456 becomes 46.
  return fmt::format("<size=30>{}%</size>", std::lround(value * 100.0f));
}

void Loading::start() { startRoutine(load()); }

hd::Routine Loading::load() {
  co_await hd::WaitNextFrame();
  std::shared_ptr<hd::AsyncOperation> op = engine().scenes().loadSceneAsync("Menu");
  if (!op) co_return;  // the scene manager has logged the unknown name
  // Held back before the first wait, or a quick load could switch scenes with the bar still part
  // full.
  op->allowSceneActivation = false;
  engine().log().info(fmt::format("Pro :{}", op->progress()));
  while (!op->isDone()) {
    // The equality test below counts on the slider stopping at exactly 1.
    if (LoadingSlider) LoadingSlider->setValue(LoadingSlider->value() + float(engine().time().deltaTime) * 0.1f);
    if (LoadingText && LoadingSlider) LoadingText->text = percentText(LoadingSlider->value());
    // Both must hold: a quick load waits for the full bar, a full bar for the load.
    if (op->progress() >= 0.9f && LoadingSlider && LoadingSlider->value() == 1.0f) op->allowSceneActivation = true;
    co_await hd::WaitNextFrame();
  }
}

void Loading::reflect() {
  hd::TypeRegistry::global()
      .add<Loading>("Loading")
      .base<hd::Component>()
      .field("LoadingSlider", &Loading::LoadingSlider)
      .field("LoadingText", &Loading::LoadingText);
}
