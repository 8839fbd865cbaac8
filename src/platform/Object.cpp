#include "platform/Object.h"

namespace platform {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The registry is the runtime's own bookkeeping; it outlives every scene.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never handed out
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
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
    auto& slot = Slots()[handle_.slot];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(handle_.slot);
}

Object* Object::Resolve(HandleId id) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace platform
