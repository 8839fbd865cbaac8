// A multicast callback list. Raising calls the handlers subscribed at the moment of the raise,
// in subscription order, even when one of them subscribes or unsubscribes meanwhile. A handler
// bound to a destroyed object is dropped and never called.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

namespace platform {

template <class... Args>
class Event {
  public:
    // Binds a method of an object; the pair (object, method) is the handler's identity.
    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) {
        handlers_.push_back(Make(object, method));
    }
    // A free callback has no identity: only Clear removes it.
    void Subscribe(std::function<void(Args...)> callback) {
        Handler h;
        h.call = std::move(callback);
        handlers_.push_back(std::move(h));
    }
    // Removes the last-added equal handler; harmless when there is none.
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        Handler probe = Make(object, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->bound && it->target == probe.target && it->method == probe.method) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { handlers_.clear(); }
    bool HasHandlers() const { return !handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        bool sawDead = false;
        for (const Handler& h : snapshot) {
            if (h.owned && Object::Resolve(h.owner) == nullptr) {
                sawDead = true;
                continue;
            }
            h.call(args...);
        }
        if (sawDead) {
            std::erase_if(handlers_, [](const Handler& h) {
                return h.owned && Object::Resolve(h.owner) == nullptr;
            });
        }
    }

  private:
    struct Handler {
        std::function<void(Args...)> call;
        bool bound = false;
        bool owned = false;
        HandleId owner;
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
    };

    template <class C>
    static Handler Make(C* object, void (C::*method)(Args...)) {
        Handler h;
        h.bound = true;
        h.target = object;
        static_assert(sizeof(method) <= sizeof(h.method));
        std::memcpy(h.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) {
            h.owned = true;
            h.owner = static_cast<const Object*>(object)->Handle();
        }
        h.call = [object, method](Args... args) { (object->*method)(args...); };
        return h;
    }

    std::vector<Handler> handlers_;
};

// The subscribe side of an event that only its owning class may raise or clear.
template <class... Args>
class EventView {
  public:
    explicit EventView(Event<Args...>& e) : event_(e) {}
    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) const {
        event_.Subscribe(object, method);
    }
    void Subscribe(std::function<void(Args...)> callback) const {
        event_.Subscribe(std::move(callback));
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) const {
        event_.Unsubscribe(object, method);
    }
    std::size_t Count() const { return event_.Count(); }

  private:
    Event<Args...>& event_;
};

}  // namespace platform
