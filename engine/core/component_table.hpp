#pragma once
// Slot table of live components: handles (slot + generation) outlive the component safely.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"

namespace hd {

class ComponentTable {
 public:
  ComponentHandle add(Component* c);
  void remove(ComponentHandle h);
  Component* get(ComponentHandle h) const {
    if (h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.generation == h.generation ? s.ptr : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Component* ptr = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace hd
