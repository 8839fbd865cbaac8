/*
 * Runs a unit's death as a chain: Enter fires the animation and swaps the material, a delayed call
 * starts Sink, and the end of the sink tween destroys the object.
 */
#include "battle/DeathStateBase.h"

#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace game {

void DeathStateBase::Enter() {
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
        animator->SetTrigger("death");
    }
    if (platform::SkinnedMesh* body = meshRenderer.Get(); body && materialChanger) {
        body->SetSharedMaterial(materialChanger->deathMaterial);
    }
    // Owned by this state: if the unit goes away first, the call never runs.
    scene().System<platform::TweenManager>().DelayedCall(
        kSinkDelay, [this] { Sink(); }, this);
}

void DeathStateBase::Sink() {
    // Held weakly, so the completion callback does nothing if the object is already gone.
    platform::Ref<platform::SceneObject> unit(&gameObject());
    platform::Scene& owner = scene();
    // The move is relative: a body at height 0 ends at -1.25.
    scene()
        .System<platform::TweenManager>()
        .MoveY(transform(), -kSinkDepth, kSinkDuration)
        .SetRelative()
        .SetEase(platform::Ease::LINEAR)
        .OnComplete([unit, &owner] {
            if (platform::SceneObject* body = unit.Get()) owner.Destroy(body);
        });
}

}  // namespace game
