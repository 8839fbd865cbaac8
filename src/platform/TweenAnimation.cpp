/*
 * Captures the object's transform and alpha once, and at each restart puts the one animated
 * property back to its captured value and asks the scene's TweenManager for a new tween towards
 * endValue. The handle of the running tween stays in tween_, so a later restart can end it first.
 */
#include "platform/TweenAnimation.h"

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SkinnedMesh.h"
#include "platform/Transform.h"
#include "platform/TweenManager.h"

namespace platform {

void TweenAnimation::OnCreate() {
    if (captured_) return;
    captured_ = true;
    startPosition_ = transform().localPosition;
    startScale_ = transform().localScale;
    startRotation_ = transform().localRotation;
    startAlpha_ = Alpha();
}

void TweenAnimation::OnStart() {
    if (playOnStart) Restart();
}

// The lookup order has to match SetAlpha, or a fade would start from one component's alpha and
// write another's. With none of the three the alpha reads as 1 and writes do nothing.
float TweenAnimation::Alpha() const {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) return group->alpha;
    if (auto* graphic = gameObject().GetComponent<Graphic>()) return graphic->color.w;
    if (auto* mesh = gameObject().GetComponent<SkinnedMesh>()) return mesh->color.w;
    return 1.0f;
}

void TweenAnimation::SetAlpha(float alpha) {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
    } else if (auto* graphic = gameObject().GetComponent<Graphic>()) {
        graphic->color.w = alpha;
    } else if (auto* mesh = gameObject().GetComponent<SkinnedMesh>()) {
        mesh->color.w = alpha;
    }
}

void TweenAnimation::Restart() {
    // Captures now if Restart comes before creation; later calls return at once, so a pose reached
    // mid-play never becomes the start.
    OnCreate();
    // A tween left running would keep writing the same property alongside the new one.
    tween_.Kill();
    // Only the animated property goes back: others may be driven by someone else meanwhile.
    Transform& t = transform();
    TweenManager& tweens = scene().System<TweenManager>();
    switch (kind) {
        case Kind::LOCAL_MOVE:
            t.localPosition = startPosition_;
            tween_ = tweens.LocalMove(t, endValue, duration);
            break;
        case Kind::SCALE:
            t.localScale = startScale_;
            tween_ = tweens.Scale(t, endValue, duration);
            break;
        case Kind::LOCAL_ROTATE:
            t.localRotation = startRotation_;
            tween_ = tweens.LocalRotate(t, endValue, duration);
            break;
        case Kind::FADE:
            SetAlpha(startAlpha_);
            // Passing this as the owner ends the tween with the component, which the captured
            // pointer relies on.
            tween_ = tweens.Float(this, startAlpha_, endValue.x, duration,
                                  [this](float a) { SetAlpha(a); });
            break;
    }
    tween_.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaled);
}

}  // namespace platform
