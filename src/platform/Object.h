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
    // Resolves a handle; nullptr when the object it named is gone.
    static Object* Resolve(HandleId id);

  private:
    HandleId handle_;
};

}  // namespace platform
