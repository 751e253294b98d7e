#pragma once
// TakeSlot: the index of a reusable slot of a generation-checked table (the
// World's objects, the tweens): a freed one when there is one, else a new one
// at the end. The caller bumps the slot's generation when it frees it.
#include <cstdint>
#include <vector>

namespace engine {

template <class Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace engine
