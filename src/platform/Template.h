// A template is a named recipe: a function that builds an object tree and wires its inner
// references. Scene::CreateInstance runs it and only then wakes the new components.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Scene;
class SceneObject;

struct Template {
    std::string name;
    std::function<SceneObject*(Scene&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
