// Base of the single-instance services. Instance finds the scene's component, or makes one on
// a new object named "(singleton) <Type>", and answers empty once the application is quitting.
// The per-type reference, lock and quitting flag are static and outlive scene reloads.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace game {

template <class T>
class Singleton : public platform::Component {
  public:
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> hold(_lock);
        platform::Scene* scene = platform::Scene::Active();
        if (!_instance && scene) _instance = scene->FindComponent<T>();
        if (!_instance && scene) {
            platform::SceneObject* holder = scene->CreateObject("(singleton) " + TypeName());
            _instance = holder->AddComponent<T>();
        }
        return _instance.Get();
    }

    void OnQuit() override { applicationIsQuitting = true; }

    static bool IsQuitting() { return applicationIsQuitting; }
    // The flag is never cleared in a running game; tests that play a quit need a fresh start.
    static void ResetQuittingForTests() { applicationIsQuitting = false; }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && name ? name.get() : typeid(T).name();
        auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

  private:
    static inline platform::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace game
