#pragma once
// A fresh engine with the engine's and the game's classes registered, and scenes built in code.
#include <functional>
#include <string>

#include "engine/core/scene.hpp"
#include "game/game_types.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {

class BootTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    game::registerGameTypes();
  }
  // Registers `name`, filled by `build` each time it loads.
  void scene(const std::string& name, std::function<void(Engine&)> build = {}) {
    e().scenes().registerScene(name, [build](Engine& en, Scene&) {
      if (build) build(en);
      return std::string();
    });
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  std::string sceneName() { return e().scenes().activeSceneName(); }
};

}  // namespace hd::test
