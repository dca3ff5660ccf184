/*
 * Carries out a scenario's acts on widgets through the widget classes themselves, so the widget's
 * own rules apply. Each act finds the component on the object, calls its method, and turns a
 * failed condition into a ScriptError that names the object by path. The two lookups, for colours
 * and animator parameters, instead answer nullopt for what they do not recognise and leave the
 * decision to the caller.
 */
#include "engine/scenario/widget_bridge.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"

namespace hd {

namespace {

std::string name(const GameObject& o) { return "@" + o.path(); }

void requireActive(const GameObject& o) {
  if (!o.activeInHierarchy()) throw ScriptError(fmt::format("{} is not active in the hierarchy", name(o)));
}

// The widget a player can reach: on an active object, enabled and interactable.
template <class W>
W& reachable(GameObject& o, const char* className) {
  // The checks run from the object inwards, so the message names the first obstacle: an inactive
  // object is reported as inactive even if it also lacks the widget.
  requireActive(o);
  W* w = o.getComponent<W>();
  if (!w) throw ScriptError(fmt::format("{} has no {}", name(o), className));
  if (!w->enabled()) throw ScriptError(fmt::format("{}'s {} is disabled", name(o), className));
  if (!w->interactable) throw ScriptError(fmt::format("{}'s {} is not interactable", name(o), className));
  return *w;
}

}  // namespace

std::optional<ValueList> colourValue(std::string_view nameOrHex) {
  auto c = Color::parse(nameOrHex);
  if (!c) return std::nullopt;
  return FieldTraits<Color>::toValue(*c).list();
}

std::optional<Slot> widgetMember(Component& component, std::string_view member) {
  auto* animator = dynamic_cast<Animator*>(&component);
  if (!animator || !animator->hasParameter(std::string(member))) return std::nullopt;
  std::string parameter(member);
  Slot s;
  // Both lambdas hold the animator as a raw pointer, so the slot must not outlive the component.
  // The name is copied because `member` is only a view.
  s.get = [animator, parameter] { return Value(animator->getBool(parameter)); };
  s.set = [animator, parameter](const Value& v) {
    bool on = false;
    std::string err = FieldTraits<bool>::fromValue(v, on);
    // A value that does not convert leaves the parameter as it was, and the caller gets the reason
    // as text.
    if (err.empty()) animator->setBool(parameter, on);
    return err;
  };
  return s;
}

void tapButton(GameObject& object) {
  if (!reachable<Button>(object, "Button").click())
    throw ScriptError(fmt::format("{}'s Button ignored the tap", name(object)));
}

void pressButton(GameObject& object, bool down) {
  if (down) {
    if (!reachable<Button>(object, "Button").pointerDown())
      throw ScriptError(fmt::format("{}'s Button ignored the press", name(object)));
    return;
  }
  // A release skips reachable(), so a button that became inactive or not interactable during the
  // press is still asked; pointerUp() alone decides.
  auto* b = object.getComponent<Button>();
  if (!b) throw ScriptError(fmt::format("{} has no Button", name(object)));
  if (!b->pointerUp())
    throw ScriptError(fmt::format("{}'s Button is not pressed (no `down` before, or it was disabled since)",
                                  name(object)));
}

void typeText(GameObject& object, const std::string& text) {
  InputField& field = reachable<InputField>(object, "InputField");
  // The text goes in first, so the edit ends with the new text in place.
  field.setText(text);
  field.endEdit();
}

void slideSlider(GameObject& object, double value) { reachable<Slider>(object, "Slider").setValue(float(value)); }

Collider& activeTrigger(GameObject& object) {
  requireActive(object);
  // Changes only the message: an object whose triggers are all disabled "has no enabled trigger
  // collider", one without triggers "has no trigger collider".
  bool sawDisabled = false;
  for (const auto& c : object.components()) {
    auto* col = dynamic_cast<Collider*>(c.get());
    if (!col || !col->isTrigger) continue;
    if (col->enabled()) return *col;
    sawDisabled = true;
  }
  throw ScriptError(fmt::format("{} has no {}trigger collider", name(object), sawDisabled ? "enabled " : ""));
}

Collider& activeCollider(GameObject& object) {
  requireActive(object);
  for (const auto& c : object.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) return *col;
  throw ScriptError(fmt::format("{} has no enabled collider", name(object)));
}

}  // namespace hd
