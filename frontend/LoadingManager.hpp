#pragma once
// The loading overlay: the one way the menu and gameplay scenes leave for another scene. It
// raises a panel with a bar and switches once both the load and the bar are complete.
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class AsyncOperation;
class GameObject;
class Slider;
}  // namespace hd

class LoadingManager : public hd::Behaviour {
 public:
  static inline LoadingManager* instance = nullptr;

  std::string SceneName;
  hd::GameObject* LoadingPanel = nullptr;
  hd::Slider* sliderBar = nullptr;

  LoadingManager() { wantsUpdate_ = false; }
  void start() override;
  // The instance pointer goes with its scene, so nothing reaches a freed controller.
  void onDestroy() override;
  void LoadScene(std::string Scene);

  static void reflect();

 private:
  hd::Routine loadRoutine(std::string name);
};
