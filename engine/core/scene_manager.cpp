/*
 * Maps scene names to builder functions and decides when the active scene changes. loadScene and
 * loadSceneAsync only record a request; applyPending later turns at most one of them per call into
 * loadNow. loadNow fills the new scene completely before handing it to the engine, so a builder
 * that reports an error never reaches the replacement step.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include <utility>

namespace hd {

void SceneManager::registerScene(const std::string& name, SceneSource source) { sources_[name] = std::move(source); }

bool SceneManager::registerAlias(const std::string& alias, const std::string& name) {
  auto it = sources_.find(name);
  if (it == sources_.end()) return false;
  // Copies the builder, so registering `name` again later leaves the alias on the old one. An
  // alias equal to an existing name replaces that entry.
  sources_[alias] = it->second;
  return true;
}

bool SceneManager::hasScene(const std::string& name) const { return sources_.count(name) > 0; }

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sources_) out.push_back(n);
  return out;
}

bool SceneManager::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  // One slot, so the last request before applyPending wins.
  pendingName_ = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
  if (!hasScene(name)) {
    engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  asyncLoads_.push_back({name, op});
  return op;
}

std::string SceneManager::loadNow(const std::string& name) {
  auto it = sources_.find(name);
  if (it == sources_.end()) return "no scene is registered as '" + name + "'";
  auto scene = std::make_unique<Scene>(name);
  std::string error;
  {
    // The inner braces end the build scope before the error is examined, so discarding or
    // activating the scene happens outside it.
    Engine::BuildScope scope(engine_);
    engine_.setBuildTarget(scene.get());
    error = it->second(engine_, *scene);
    engine_.setBuildTarget(nullptr);
  }
  if (!error.empty()) {
    engine_.discardUnbuiltScene(*scene);
    return error;
  }
  engine_.replaceActiveScene(std::move(scene));
  return {};
}

const std::string& SceneManager::activeSceneName() const { return engine_.activeScene().name(); }

void SceneManager::applyPending() {
  std::string switchTo;
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    AsyncOperation& op = *it->op;
    // Activation takes at least two calls: one raises progress to 0.9, and a later one finds it
    // there and may go on. A held load is skipped, so one queued after it can activate first.
    if (op.progress_ < 0.9f) {
      op.progress_ = 0.9f;  // the scene data is ready; activation may still be held back
      ++it;
      continue;
    }
    if (!op.allowSceneActivation) {
      ++it;
      continue;
    }
    switchTo = it->name;
    op.progress_ = 1.0f;
    op.done_ = true;
    it = asyncLoads_.erase(it);
    break;  // one switch per frame
  }
  // The name is cleared before loadNow runs, so a loadScene call made by the builder is kept for
  // the next applyPending.
  if (!pendingName_.empty()) switchTo = std::exchange(pendingName_, std::string());
  if (switchTo.empty()) return;
  std::string error = loadNow(switchTo);
  if (!error.empty()) engine_.log().error("Scene '" + switchTo + "' couldn't be loaded: " + error);
}

}  // namespace hd
