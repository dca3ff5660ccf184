#pragma once
// The scenario runner's few uses of widget classes' own interfaces, where reflected fields
// are not enough: taps and pointer presses with the button's rules, typing and dragging
// that fire the widget's events, animator parameters by name, colour names. The path
// resolver and the acting commands call these; the acts throw ScriptError on refusal.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/scenario/path_resolver.hpp"

namespace hd {

class Component;
class Collider;
class GameObject;

// "green", "#00FF00" ... as r g b a; nullopt for anything else.
std::optional<ValueList> colourValue(std::string_view nameOrHex);

// Members reflection cannot express (an Animator's bool parameters by name); nullopt when
// `member` is none of them.
std::optional<Slot> widgetMember(Component& component, std::string_view member);

// A player's acts on a widget; the messages say what stopped one ("@Play is not active ...").
// A tap: the button must be active in the hierarchy, enabled and interactable.
void tapButton(GameObject& object);
// A press needs the same; a release needs only a press to end (the button's own rule).
void pressButton(GameObject& object, bool down);
// The whole edit a player makes: the text is set (onValueChanged) and editing ends (onEndEdit).
void typeText(GameObject& object, const std::string& text);
// A drag to `value` (not a fraction of the range); onValueChanged hears it.
void slideSlider(GameObject& object, double value);

// The first enabled trigger collider on the object; throws unless the object is active in
// the hierarchy and has one.
Collider& activeTrigger(GameObject& object);
// The first enabled collider on the object, trigger or not.
Collider& activeCollider(GameObject& object);

}  // namespace hd
