#pragma once
// An event of a widget (a click, a value change): bindings wired in the scene, which call a
// registered operation of a component by name, plus listeners added in code.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_traits.hpp"
#include "engine/core/value.hpp"

namespace hd {

class GameObject;

struct EventBinding {
  GameObject* target = nullptr;
  std::string component;     // registered class name on the target
  std::string method;        // registered operation of that class
  std::optional<Value> arg;  // a fixed argument; without one, the event's own value is passed if the operation takes one
};

class UiEvent {
 public:
  std::vector<EventBinding> bindings;
  void addListener(std::function<void(const Value&)> fn) { listeners_.push_back(std::move(fn)); }
  void addListener(std::function<void()> fn) {
    listeners_.push_back([f = std::move(fn)](const Value&) { f(); });
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Calls every binding, then every listener. A binding that cannot be called writes an
  // error line and the rest still run.
  void invoke(const Value& eventValue = Value{}) const;

 private:
  std::vector<std::function<void(const Value&)>> listeners_;
};

// Bindings as a Value: a list of [target, "Component", "method"] or [target, "Component", "method", arg].
template <>
struct FieldTraits<UiEvent> {
  static FieldType type() { return {FieldKind::Event}; }
  static Value toValue(const UiEvent& e);
  static std::string fromValue(const Value& v, UiEvent& out);
};

}  // namespace hd
