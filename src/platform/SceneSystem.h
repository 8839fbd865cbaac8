// A per-scene service of the runtime (UI input, physics, navigation, animation, tweens).
// The frame loop calls each phase hook of every system, in the order the systems were made.
#pragma once

namespace platform {

class Scene;

class SceneSystem {
  public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void OnInput() {}
    virtual void OnPhysics() {}
    virtual void OnNavigation() {}
    virtual void OnAnimation() {}
    virtual void OnTweens() {}
    // After a reload tore every object down, before the scene is built again.
    virtual void OnSceneCleared() {}

  protected:
    Scene& scene() const { return scene_; }

  private:
    Scene& scene_;
};

}  // namespace platform
