/*
 * Fires a widget's event through its scene bindings, resolved by name at every call, and then
 * through its code listeners. The traits convert the bindings to and from a Value; listeners are
 * not part of it, so reading bindings in leaves them in place.
 */
#include "engine/ui/ui_event.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"

namespace hd {

namespace {
void callBinding(const EventBinding& b, const Value& eventValue) {
  Log& log = engine().log();
  if (!b.target) {
    log.error("Event binding to " + b.component + "." + b.method + " has no target object");
    return;
  }
  Component* c = b.target->getComponent(b.component);
  if (!c) {
    log.error("Event binding: " + b.target->name() + " has no " + b.component);
    return;
  }
  ValueList args;
  if (b.arg) args.push_back(*b.arg);
  // With a fixed argument only the one-argument form is sought. Without one, the form taking
  // nothing wins, and the event's value is offered only when that form is absent.
  const MethodInfo* m = c->typeInfo().findMethod(b.method, int(args.size()));
  if (!m && !b.arg && !eventValue.isNone()) {
    args.push_back(eventValue);
    m = c->typeInfo().findMethod(b.method, 1);
  }
  if (!m) {
    log.error("Event binding: " + b.component + " has no operation " + b.method);
    return;
  }
  try {
    m->call(*c, args);
  } catch (const std::exception& ex) {
    log.error("Event binding " + b.component + "." + b.method + " failed: " + ex.what());
  }
}
}  // namespace

void UiEvent::invoke(const Value& eventValue) const {
  // Copies: a handler may rewire this very event.
  auto bs = bindings;
  for (const auto& b : bs) callBinding(b, eventValue);
  // Copied after the bindings have run, so a listener added by a binding is called in this same
  // invoke, while one added by another listener waits for the next.
  auto ls = listeners_;
  for (const auto& l : ls) l(eventValue);
}

Value FieldTraits<UiEvent>::toValue(const UiEvent& e) {
  ValueList out;
  for (const auto& b : e.bindings) {
    ValueList one{Value(b.target), Value(b.component), Value(b.method)};
    if (b.arg) one.push_back(*b.arg);
    out.push_back(Value(std::move(one)));
  }
  return Value(std::move(out));
}

std::string FieldTraits<UiEvent>::fromValue(const Value& v, UiEvent& out) {
  if (!v.isList()) return "expected a list of bindings, got " + v.describe();
  // Built aside and moved in at the end, so one bad item leaves the existing bindings untouched.
  std::vector<EventBinding> bs;
  for (const auto& item : v.list()) {
    if (!item.isList() || item.list().size() < 3 || item.list().size() > 4 || !item.list()[1].isText() ||
        !item.list()[2].isText())
      return "a binding is [target, \"Component\", \"method\"] with an optional argument, got " + item.describe();
    EventBinding b;
    b.target = item.list()[0].object();
    if (!b.target) return "a binding's target must be an object, got " + item.list()[0].describe();
    b.component = item.list()[1].text();
    b.method = item.list()[2].text();
    if (item.list().size() == 4) b.arg = item.list()[3];
    bs.push_back(std::move(b));
  }
  out.bindings = std::move(bs);
  return {};
}

}  // namespace hd
