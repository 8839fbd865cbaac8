// Base of everything a weak handle can point at (scene objects and components). Each live
// object owns a slot in a registry; destroying it bumps the slot's generation, so every
// handle taken earlier reads as absent instead of dangling.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct HandleId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const HandleId&) const = default;
    // Both halves in one number, for keeping things per object in a map.
    std::uint64_t Packed() const { return (static_cast<std::uint64_t>(slot) << 32) | generation; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId Handle() const { return handle_; }
    // Resolves a handle; nullptr when the object it named is gone. Inline: every weak handle
    // of the game goes through here, millions of times a battle.
    static Object* Resolve(HandleId id) {
        if (id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The registry is the runtime's own bookkeeping; it outlives every scene. Slot 0 is never
    // handed out, so the empty handle never resolves.
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> freeSlots_;

    HandleId handle_;
};

}  // namespace platform
