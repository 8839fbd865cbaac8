// A weak handle to a scene object or component. It never owns and never dangles: once the
// target is destroyed it reads as empty. This is how "has it been destroyed?" is asked.
#pragma once

#include "platform/Object.h"

namespace platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Handle() : HandleId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { id_ = {}; }
    HandleId Id() const { return id_; }

  private:
    HandleId id_;
};

}  // namespace platform
