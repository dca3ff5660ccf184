#pragma once
// The demo scene's controller: a counter label, a panel, a hold-to-fill bar, a name field and a
// countdown routine. It exists to show the engine and the scenario runner at work.
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
class InputField;
class Slider;
class Text;
}  // namespace hd

namespace demo {

class DemoController : public hd::Behaviour {
 public:
  static inline DemoController* instance = nullptr;
  static inline bool Touched = false;

  int Counter = 0;
  hd::Text* Label = nullptr;
  hd::GameObject* Panel = nullptr;
  hd::Slider* Bar = nullptr;
  hd::InputField* NameField = nullptr;
  int CountdownFrom = 3;
  bool Holding = false;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(hd::Collider& other) override;
  void onTriggerExit(hd::Collider& other) override;

  void Increment();
  void ShowPanel();
  void HidePanel();
  void Say(std::string text);
  void StartCountdown();
  void Ping();
  void BeginHold();
  void EndHold();
  void NameChanged(std::string name);

  static void reflect();

 private:
  hd::Routine countdown();
};

}  // namespace demo
