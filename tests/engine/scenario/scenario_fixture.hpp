#pragma once
// A tiny game for scenario runner tests: a "Lab" scene built in code around one Gadget
// behaviour (static instance, fields of every kind, operations, a delayed call) with a label,
// a panel, a slider, an input field, buttons, an image, an animator, a trigger pad and a
// player body; a second scene "Yard"; and a keep-alive "Services" object for `scene NAME`.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace hd::test {

class Gadget : public Behaviour {
 public:
  static inline Gadget* instance = nullptr;
  static inline bool Touched = false;
  static inline int Starts = 0;  // counts across restarts until the reset point

  bool claimsInstance = true;
  int Counter = 0;
  int Updates = 0;
  int Pauses = 0;
  float Speed = 1.5f;
  double Watched = 0;  // seconds of scaled time since start
  std::string Title = "gadget";
  std::string Typed;
  float Slid = -1;
  Text* Label = nullptr;
  GameObject* Panel = nullptr;
  Slider* Bar = nullptr;
  InputField* NameField = nullptr;
  std::vector<GameObject*> Items;
  std::vector<Text*> Captions;  // two labels on one object
  std::vector<int> Scores{10, 20, 30};

  void awake() override {
    if (claimsInstance) instance = this;
  }
  void start() override { ++Starts; }
  void update() override {
    ++Updates;
    Watched += engine().time().deltaTime;
  }
  void onApplicationPause(bool paused) override { Pauses += paused ? 1 : 100; }

  void Increment() {
    ++Counter;
    if (Label) Label->text = "Count " + std::to_string(Counter);
  }
  void Add(int n) { Counter += n; }
  void Say(std::string s) { engine().log().info(s); }
  void Complain(std::string s) { engine().log().error(s); }
  void ShowPanel() { Panel->setActive(true); }
  void StartCountdown() { invoke("Ping", 2); }
  void Ping() { Counter = 99; }
  void Explode() { throw std::runtime_error("the gadget exploded"); }
  void OpenSite(std::string url) { engine().app().openUrl(url); }
  void Store(int coins) { engine().settings().setInt("Coins", coins); }
  void ReadClock() { Title = formatIsoDateTime(engine().clock().nowLocal()); }
  void FormatCoins() { Title = engine().culture().formatN0(12345); }
  void OnSlide(float v) { Slid = v; }
  void OnName(std::string n) { Typed = n; }
  void GoYard() { engine().scenes().loadScene("Yard"); }
};

// Raises Gadget::Touched while the player's body is inside its trigger.
class Pad : public Behaviour {
 public:
  int Entries = 0;
  void onTriggerEnter(Collider&) override {
    ++Entries;
    Gadget::Touched = true;
  }
  void onTriggerExit(Collider&) override { Gadget::Touched = false; }
};

inline void registerScenarioTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerEngineTypes();
  TypeRegistry::global().add<Gadget>("Gadget").base<Component>()
      .field("Counter", &Gadget::Counter).field("Updates", &Gadget::Updates).field("Pauses", &Gadget::Pauses)
      .field("Speed", &Gadget::Speed).field("Watched", &Gadget::Watched).field("Title", &Gadget::Title)
      .field("Typed", &Gadget::Typed).field("Slid", &Gadget::Slid).field("Label", &Gadget::Label)
      .field("Panel", &Gadget::Panel).field("Bar", &Gadget::Bar).field("NameField", &Gadget::NameField)
      .field("Items", &Gadget::Items).field("Captions", &Gadget::Captions).field("Scores", &Gadget::Scores)
      .staticField("instance", &Gadget::instance).staticField("Touched", &Gadget::Touched)
      .staticField("Starts", &Gadget::Starts)
      .method("Increment", &Gadget::Increment).method("Add", &Gadget::Add).method("Say", &Gadget::Say)
      .method("Complain", &Gadget::Complain).method("ShowPanel", &Gadget::ShowPanel)
      .method("StartCountdown", &Gadget::StartCountdown).method("Ping", &Gadget::Ping)
      .method("Explode", &Gadget::Explode).method("OpenSite", &Gadget::OpenSite).method("Store", &Gadget::Store)
      .method("ReadClock", &Gadget::ReadClock).method("FormatCoins", &Gadget::FormatCoins)
      .method("OnSlide", &Gadget::OnSlide).method("OnName", &Gadget::OnName).method("GoYard", &Gadget::GoYard);
  TypeRegistry::global().add<Pad>("Pad").base<Component>().field("Entries", &Pad::Entries);
}

// Lab
//   Gadget (Gadget)
//     Canvas
//       Label (Text "Count 0")   Panel (inactive)   Bar (Slider)   Name (InputField)
//       Go (Button -> Gadget.Increment)   Locked (Button, not interactable)   Fill (Image)
//   Spare (Gadget, inactive, not the instance)     Pad (trigger Collider, Pad)
//   Body (Collider)   Rig (Animator, Rigidbody)    Item0, Item1   Captions (two Texts)
inline std::string buildLab(Engine& e, Scene&) {
  GameObject* root = e.createObject("Gadget");
  auto* g = root->addComponent<Gadget>();
  GameObject* canvas = e.createObject("Canvas", root);
  g->Label = e.createObject("Label", canvas)->addComponent<Text>();
  g->Label->text = "Count 0";
  g->Panel = e.createObject("Panel", canvas);
  g->Panel->setActive(false);
  e.createObject("Hint", g->Panel)->addComponent<Text>()->text = "hidden hint";
  g->Bar = e.createObject("Bar", canvas)->addComponent<Slider>();
  g->Bar->onValueChanged.bindings.push_back({root, "Gadget", "OnSlide", {}});
  g->NameField = e.createObject("Name", canvas)->addComponent<InputField>();
  g->NameField->onEndEdit.bindings.push_back({root, "Gadget", "OnName", {}});
  auto* go = e.createObject("Go", canvas)->addComponent<Button>();
  go->onClick.bindings.push_back({root, "Gadget", "Increment", {}});
  go->onPointerDown.bindings.push_back({root, "Gadget", "Add", Value(10)});
  e.createObject("Locked", canvas)->addComponent<Button>()->interactable = false;
  e.createObject("Fill", canvas)->addComponent<Image>()->color = Color::red();

  GameObject* spare = e.createObject("Spare");
  spare->setActive(false);
  spare->addComponent<Gadget>()->claimsInstance = false;
  GameObject* pad = e.createObject("Pad");
  pad->addComponent<Collider>()->isTrigger = true;
  pad->addComponent<Pad>();
  GameObject* body = e.createObject("Body");
  Collider* bodyCollider = body->addComponent<Collider>();
  e.playerBody = [bodyCollider] { return bodyCollider; };
  GameObject* rig = e.createObject("Rig");
  auto* animator = rig->addComponent<Animator>();
  animator->states = {"Idle", "Walk"};
  animator->parameters = {"Walking=false"};
  animator->transitions = {"Idle:Walking=true->Walk"};
  rig->addComponent<Rigidbody>()->isKinematic = true;
  g->Items = {e.createObject("Item0"), e.createObject("Item1")};
  GameObject* captions = e.createObject("Captions");
  for (const char* text : {"first caption", "second caption"}) {
    Text* caption = captions->addComponent<Text>();
    caption->text = text;
    g->Captions.push_back(caption);
  }
  return {};
}

inline ScenarioSetup labSetup() {
  ScenarioSetup setup;
  setup.bootScene = "Lab";
  setup.prepareEngine = [](Engine& e) {
    registerScenarioTestTypes();
    e.scenes().registerScene("Lab", buildLab);
    e.scenes().registerScene("Yard", [](Engine& en, Scene&) {
      en.createObject("Gate");
      return std::string();
    });
  };
  setup.addServiceObjects = [](Engine& e) {
    GameObject* services = e.createObject("Services");
    e.dontDestroyOnLoad(services);
  };
  return setup;
}

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override { registerScenarioTestTypes(); }
  // Runs `script` as the file "t.scenario"; the failures are returned without the file name.
  std::vector<std::string> run(const std::string& script, const ScenarioSetup& setup = labSetup()) {
    std::istringstream in(script);
    std::ostringstream out;
    ScenarioResult r = runScenario("t.scenario", in, setup, out);
    std::vector<std::string> failures;
    for (const auto& f : r.failures) {
      std::string rest = f.rfind("t.scenario:", 0) == 0 ? f.substr(11) : f;
      failures.push_back(rest.rfind(' ', 0) == 0 ? rest.substr(1) : rest);  // a failure without a line
    }
    EXPECT_EQ(r.passed, failures.empty());
    printed = out.str();
    return failures;
  }
  std::string printed;
};

using Failures = std::vector<std::string>;

}  // namespace hd::test
