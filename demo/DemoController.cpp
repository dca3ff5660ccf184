/*
 * Drives the demo scene by writing to its label, panel and bar in answer to UI calls, trigger
 * contacts and a countdown routine. awake() publishes the instance through which other components
 * reach it. The label is shared by most of the handlers, so the latest writer wins. The widget
 * pointers may be null, in which case the state still changes but nothing is shown. reflect()
 * registers the fields and methods by name.
 */
#include "demo/DemoController.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace demo {

using hd::engine;

void DemoController::awake() { instance = this; }

void DemoController::start() {
  if (Label) Label->text = "Hello";
}

// The step is per update, not per second: 200 updates add 1.0 to the value.
void DemoController::update() {
  // The bar fills while its button is held and empties when let go.
  if (Holding && Bar) Bar->setValue(Bar->value() + 0.005f);
}

// Touched is static and onTriggerExit() leaves it set, so it tells that a contact has happened,
// not that one is going on.
void DemoController::onTriggerEnter(hd::Collider& other) {
  Touched = true;
  if (Label) Label->text = "Touched " + other.gameObject()->tag();
}

void DemoController::onTriggerExit(hd::Collider& other) {
  if (Label) Label->text = "Left " + other.gameObject()->tag();
}

void DemoController::Increment() {
  ++Counter;
  if (Label) Label->text = "Count " + std::to_string(Counter);
}

void DemoController::ShowPanel() {
  if (Panel) Panel->setActive(true);
}

void DemoController::HidePanel() {
  if (Panel) Panel->setActive(false);
}

void DemoController::Say(std::string text) {
  if (Label) Label->text = std::move(text);
}

void DemoController::StartCountdown() { startRoutine(countdown()); }

// With CountdownFrom at 3 the label shows 3, 2 and 1 for a second each, then "Go!" after about
// three seconds, and Ping follows half a second later. Zero or a negative start skips the loop and
// goes straight to "Go!".
hd::Routine DemoController::countdown() {
  for (int n = CountdownFrom; n > 0; --n) {
    if (Label) Label->text = std::to_string(n);
    co_await hd::WaitForSeconds(1.0);
  }
  if (Label) Label->text = "Go!";
  // Ping is asked for by name, so a rename has to be made here and in reflect() together.
  invoke("Ping", 0.5);
}

void DemoController::Ping() { engine().log().info("Ping"); }

void DemoController::BeginHold() { Holding = true; }

// Holding is dropped before the bar is emptied, so later updates leave it at zero.
void DemoController::EndHold() {
  Holding = false;
  if (Bar) Bar->setValue(0.0f);
}

void DemoController::NameChanged(std::string name) {
  if (Label) Label->text = name.empty() ? "Who are you?" : "Welcome";
}

void DemoController::reflect() {
  hd::TypeRegistry::global()
      .add<DemoController>("DemoController")
      .base<hd::Component>()
      .staticField("instance", &DemoController::instance)
      .staticField("Touched", &DemoController::Touched)
      .field("Counter", &DemoController::Counter)
      .field("Label", &DemoController::Label)
      .field("Panel", &DemoController::Panel)
      .field("Bar", &DemoController::Bar)
      .field("NameField", &DemoController::NameField)
      .field("CountdownFrom", &DemoController::CountdownFrom)
      .field("Holding", &DemoController::Holding)
      .method("Increment", &DemoController::Increment)
      .method("ShowPanel", &DemoController::ShowPanel)
      .method("HidePanel", &DemoController::HidePanel)
      .method("Say", &DemoController::Say)
      .method("StartCountdown", &DemoController::StartCountdown)
      .method("Ping", &DemoController::Ping)
      .method("BeginHold", &DemoController::BeginHold)
      .method("EndHold", &DemoController::EndHold)
      .method("NameChanged", &DemoController::NameChanged);
}

}  // namespace demo
