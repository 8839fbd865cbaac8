// A weak handle to something that can be hit. It follows the component behind the interface,
// so a target whose object has been destroyed reads as empty instead of dangling.
#pragma once

#include "battle/IDamageable.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class DamageableRef {
  public:
    DamageableRef() = default;
    DamageableRef(std::nullptr_t) {}
    DamageableRef(IDamageable* target)
        : ref_(target ? &target->AsComponent() : nullptr), target_(target) {}

    // The interface is the same object as the component, so it lives exactly as long: no cast
    // is needed to find it again, and a fighter asks for its target several times a frame.
    IDamageable* Get() const { return ref_.Get() ? target_ : nullptr; }
    IDamageable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const DamageableRef& other) const { return ref_ == other.ref_; }
    void Reset() {
        ref_.Reset();
        target_ = nullptr;
    }

  private:
    platform::Ref<platform::Component> ref_;
    IDamageable* target_ = nullptr;
};

}  // namespace game
