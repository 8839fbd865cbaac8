/*
 * Construction takes a registry slot, the most recently freed one first, and destruction empties
 * it, moves its generation on and queues it for reuse.
 */
#include "platform/Object.h"

namespace platform {

Object::Object() {
    auto& slots = slots_;
    auto& free = freeSlots_;
    if (slots.empty()) slots.push_back({});
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    handle_ = {index, slots[index].generation};
}

Object::~Object() {
    auto& slot = slots_[handle_.slot];
    slot.object = nullptr;
    ++slot.generation;
    // A wrapped counter skips 0, which the empty handle carries.
    if (slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(handle_.slot);
}

}  // namespace platform
