#pragma once
// Scenes registered by name; loads at once or asynchronously with held activation. Loads are
// carried out at the end of a frame, never while the frame's lists are being walked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.hpp"

namespace hd {

class Engine;
class GameObject;
class Scene;

// Fills a fresh scene with its objects; returns an empty string or what went wrong.
using SceneSource = std::function<std::string(Engine&, Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void registerScene(const std::string& name, SceneSource source);
  // `alias` loads the scene registered as `name` (one scene known by two names).
  bool registerAlias(const std::string& alias, const std::string& name);
  bool hasScene(const std::string& name) const;
  std::vector<std::string> sceneNames() const;

  // Asks for `name` to replace the active scene at the end of this frame. False (and an
  // error line) when no scene has that name.
  bool loadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  // Builds and activates `name` now; for start-up and tests. Returns the error, or "".
  std::string loadNow(const std::string& name);

  const std::string& activeSceneName() const;
  bool hasPendingLoad() const { return !pendingName_.empty() || !asyncLoads_.empty(); }
  // Called by the engine at its structural-change point.
  void applyPending();

 private:
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
  };
  Engine& engine_;
  std::map<std::string, SceneSource> sources_;
  std::string pendingName_;
  std::vector<AsyncLoad> asyncLoads_;
};

}  // namespace hd
