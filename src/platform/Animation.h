// The scene's animation pass: advances every active, enabled animator once a frame, in
// creation order, by the frame's game time (or real time for animators that ask for it).
#pragma once

#include <vector>

#include "platform/SceneSystem.h"

namespace platform {

class Animator;

class Animation : public SceneSystem {
  public:
    explicit Animation(Scene& scene) : SceneSystem(scene) {}

    void OnAnimation() override;
    void OnSceneCleared() override { animators_.clear(); }

    // Runtime internals, called by Animator.
    void Register(Animator& a);
    void Unregister(Animator& a);

  private:
    std::vector<Animator*> animators_;  // creation order
};

}  // namespace platform
