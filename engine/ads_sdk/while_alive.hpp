#pragma once
// Wraps a callback handed to the ad network so that it runs only while the behaviour that
// asked still exists: queued answers hold the behaviour's handle, never a raw pointer, and
// an answer for a behaviour that is gone is dropped. `fn` gets the behaviour first.
#include <utility>

#include "engine/core/component.hpp"

namespace hd {

template <class C, class F>
auto whileAlive(C& owner, F fn) {
  return [handle = owner.handle(), fn = std::move(fn)](auto&&... args) {
    if (auto* self = dynamic_cast<C*>(Component::fromHandle(handle))) fn(*self, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace hd
