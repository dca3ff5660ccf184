/*
 * Hands out slots for component pointers and reuses freed ones under a new generation, so an old
 * handle no longer matches.
 */
#include "engine/core/component_table.hpp"

namespace hd {

ComponentHandle ComponentTable::add(Component* c) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = std::uint32_t(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[slot];
  s.ptr = c;
  // Generation 0 is reserved, so 4294967295 wraps to 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  return {slot, s.generation};
}

void ComponentTable::remove(ComponentHandle h) {
  if (h.slot >= slots_.size() || slots_[h.slot].generation != h.generation) return;
  slots_[h.slot].ptr = nullptr;
  free_.push_back(h.slot);
}

}  // namespace hd
