/*
 * Each call looks the tween up again by id, so a handle holds no pointer that could dangle.
 * Setters and the ending calls go through Steerable and do nothing when it answers null; setters
 * return a copy of the handle for chaining. The queries look the id up directly, so they also
 * answer for a tween inside a sequence.
 */
#include "platform/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/TweenManager.h"

namespace platform {

// A child is refused because its sequence measured its span when it was added; a new delay or loop
// count would no longer fit that timeline.
Tween* TweenHandle::Steerable() const {
    Tween* t = TweenManager::Find(id_);
    return t && !t->parent && t->Active() ? t : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* t = Steerable()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* t = Steerable()) {
        // -3 becomes -1, 0 becomes 1 and 3 stays 3.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Once it plays, a new delay would only make it jump.
    if (Tween* t = Steerable(); t && !t->started) t->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (Tween* t = Steerable()) t->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* t = Steerable()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (Tween* t = Steerable(); t && !t->started) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
    // A null target clears only the target; the owner set at creation stays.
    if (Tween* t = Steerable()) t->target = target ? target->Handle() : HandleId{};
    return *this;
}

TweenHandle TweenHandle::SetTarget(Transform& target) const {
    return SetTarget(&target.gameObject());
}

void TweenHandle::Complete() const {
    // The tween may be freed inside this call, so t must not be used after it.
    if (Tween* t = Steerable()) t->manager->CompleteTween(*t);
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Steerable()) t->manager->KillTween(*t, complete);
}

bool TweenHandle::IsActive() const {
    Tween* t = TweenManager::Find(id_);
    return t && t->Active();
}

bool TweenHandle::IsPlaying() const {
    Tween* t = TweenManager::Find(id_);
    return t && t->Playing();
}

float TweenHandle::Elapsed() const {
    Tween* t = TweenManager::Find(id_);
    if (!t || !t->Active()) return 0.0f;
    // The position includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 2
    // gives 1.5.
    return static_cast<float>(std::max(0.0, t->position - t->delay));
}

}  // namespace platform
