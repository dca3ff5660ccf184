/*
 * Puts up the loading panel for a requested scene and holds that scene back until the bar is full.
 * The ads coordinator is optional; its custom banner goes up with the panel and comes down when
 * the scene is released.
 */
#include "frontend/LoadingManager.hpp"

#include <fmt/format.h>

#include "ads/AdsManager.hpp"
#include "engine/core/async_operation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/slider.hpp"

using hd::engine;

void LoadingManager::start() { instance = this; }

void LoadingManager::LoadScene(std::string Scene) {
  AdsManager* ads = AdsManager::instance;
  if (ads) ads->ScreenChangeBool = true;
  SceneName = std::move(Scene);
  // Undoes a pause or slow motion before the bar starts to fill from the frame time.
  engine().time().timeScale = 1;
  if (ads) {
    ads->_DestroyBannerAd();
    ads->_ShowCustomBanner();
  }
  if (LoadingPanel) LoadingPanel->setActive(true);
  startRoutine(loadRoutine(SceneName));
}

// The name is taken by value, so the coroutine keeps its own copy after LoadScene has returned.
hd::Routine LoadingManager::loadRoutine(std::string name) {
  std::shared_ptr<hd::AsyncOperation> op = engine().scenes().loadSceneAsync(name);
  if (!op) co_return;  // the scene manager has logged the unknown name
  op->allowSceneActivation = false;
  engine().log().info(fmt::format("Pro :{}", op->progress()));
  while (!op->isDone()) {
    if (sliderBar) sliderBar->setValue(sliderBar->value() + float(engine().time().deltaTime) * 0.1f);
    // This can hold on several frames, until isDone turns true, so the steps inside must bear
    // repeating.
    if (op->progress() >= 0.9f && sliderBar && sliderBar->value() == 1.0f) {
      op->allowSceneActivation = true;
      if (AdsManager::instance) AdsManager::instance->_DestroyCustomBannerAd();
    }
    co_await hd::WaitNextFrame();
  }
}

void LoadingManager::reflect() {
  hd::TypeRegistry::global()
      .add<LoadingManager>("LoadingManager")
      .base<hd::Component>()
      .staticField("instance", &LoadingManager::instance)
      .field("SceneName", &LoadingManager::SceneName)
      .field("LoadingPanel", &LoadingManager::LoadingPanel)
      .field("sliderBar", &LoadingManager::sliderBar)
      .method("LoadScene", &LoadingManager::LoadScene);
}

void LoadingManager::onDestroy() {
  // A newer overlay may already have taken the pointer; that one must stay.
  if (instance == this) instance = nullptr;
}
