// The scene's tweens: creates them, advances them in the frame's tween phase (game-time ones
// by the scaled step, real-time ones by the real step) and ends them by handle, by target or
// all at once. Tweens created during the phase start advancing at the next one; a tween whose
// target or owner has been destroyed ends silently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Ease.h"
#include "platform/SceneSystem.h"
#include "platform/SequenceHandle.h"
#include "platform/Tween.h"
#include "platform/TweenHandle.h"

namespace platform {

class Object;
class Transform;

class TweenManager : public SceneSystem {
  public:
    explicit TweenManager(Scene& scene) : SceneSystem(scene) {}
    ~TweenManager() override;

    void OnTweens() override;
    // Whatever outlived the old scene's objects belongs to the old scene.
    void OnSceneCleared() override { KillAll(false); }

    // Transform tweens; their target is the transform's scene object.
    TweenHandle Move(Transform& transform, glm::vec3 end, float duration);
    TweenHandle MoveX(Transform& transform, float end, float duration);
    TweenHandle MoveY(Transform& transform, float end, float duration);
    TweenHandle MoveZ(Transform& transform, float end, float duration);
    TweenHandle LocalMove(Transform& transform, glm::vec3 end, float duration);
    TweenHandle LocalMoveX(Transform& transform, float end, float duration);
    TweenHandle LocalMoveY(Transform& transform, float end, float duration);
    TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
    TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
    TweenHandle Scale(Transform& transform, float end, float duration);
    // Relative: the end is the start plus `delta`.
    TweenHandle ScaleBy(Transform& transform, glm::vec3 delta, float duration);
    TweenHandle ScaleBy(Transform& transform, float delta, float duration);
    // Euler angles in degrees (turned about z, then x, then y), along the shortest way.
    TweenHandle Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    TweenHandle LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    // Turns the forward axis towards the point, as seen when the tween starts.
    TweenHandle LookAt(Transform& transform, glm::vec3 worldTarget, float duration,
                       glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

    // Value tweens; the owner is what the setter writes to (a component, usually) and is the
    // target. Without an owner nothing but a kill ends them early.
    TweenHandle Float(Object* owner, float from, float to, float duration,
                      std::function<void(float)> setter);
    // From whatever the getter answers when the delay is over.
    TweenHandle FloatTo(Object* owner, std::function<float()> getter,
                        std::function<void(float)> setter, float end, float duration);
    TweenHandle Color(Object* owner, glm::vec4 from, glm::vec4 to, float duration,
                      std::function<void(const glm::vec4&)> setter);
    TweenHandle ColorTo(Object* owner, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, glm::vec4 end,
                        float duration);

    // Calls `call` after `delay` seconds (game time unless SetUpdate(true)).
    TweenHandle DelayedCall(float delay, std::function<void()> call, Object* owner = nullptr);
    SequenceHandle Sequence();

    // Every top-level tween with this target (a sequence's children follow their sequence).
    void Complete(Object* target);
    void Complete(Transform& target);
    void Kill(Object* target, bool complete = false);
    void Kill(Transform& target, bool complete = false);
    // With complete false no completion callback runs. Tweens started by the completion
    // callbacks of a KillAll(true) survive it.
    void KillAll(bool complete = false);
    // Top-level tweens not yet finished or killed; a sequence counts once.
    int ActiveCount() const;

    // Used by the handles.
    static Tween* Find(std::uint64_t id);
    void CompleteTween(Tween& tween);
    void KillTween(Tween& tween, bool complete);
    // Takes a fresh top-level tween out of the update list.
    std::unique_ptr<Tween> Release(Tween& tween);

  private:
    TweenHandle Adopt(std::unique_ptr<Tween> tween);
    void Advance(Tween& tween, double position);
    template <class F>
    void ForEachRoot(F&& f);
    void Sweep();
    static void Unregister(Tween& tween);

    std::vector<std::unique_ptr<Tween>> roots_;  // creation order; null once released
    int depth_ = 0;  // nested runs of game callbacks; freeing waits until it is 0
    static inline std::uint64_t nextId_ = 1;
};

}  // namespace platform
