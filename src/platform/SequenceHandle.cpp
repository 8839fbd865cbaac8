/*
 * Builds a sequence's timeline through a handle, and hands the general tween settings on to the
 * base handle. Append, Join and Insert all go through Add, which takes the child tween out of its
 * manager and gives it to the sequence. Every step that changes the timeline first asks Building
 * for the sequence, so building must finish before playback begins. A refused step does nothing
 * and still returns this handle, so a chain carries on.
 */
#include "platform/SequenceHandle.h"

#include <utility>

#include "platform/TweenManager.h"
#include "platform/TweenSequence.h"

namespace platform {

// A dynamic_cast of null or of a plain tween gives null, so callers need just one test for both a
// handle with nothing to steer and one that isn't a sequence.
TweenSequence* SequenceHandle::Building() const {
    auto* s = dynamic_cast<TweenSequence*>(Steerable());
    return s && !s->started && s->position == 0.0 ? s : nullptr;
}

SequenceHandle SequenceHandle::Add(double at, bool join, TweenHandle tween) const {
    TweenSequence* seq = Building();
    Tween* child = TweenManager::Find(tween.id());
    // Testing child against seq keeps a sequence from owning itself. The manager must match
    // because the release below goes through the sequence's own manager.
    if (!seq || !child || child == seq || child->parent || !child->Active() || child->started ||
        child->position != 0.0 || child->manager != seq->manager) {
        return *this;
    }
    std::unique_ptr<Tween> owned = seq->manager->Release(*child);
    if (!owned) return *this;
    if (join) {
        seq->Join(std::move(owned));
    } else if (at < 0.0) {
        // A negative time is Add's mark for the end of the timeline.
        seq->Append(std::move(owned));
    } else {
        seq->Insert(at, std::move(owned));
    }
    return *this;
}

SequenceHandle SequenceHandle::Append(TweenHandle tween) const { return Add(-1.0, false, tween); }

SequenceHandle SequenceHandle::Join(TweenHandle tween) const { return Add(0.0, true, tween); }

SequenceHandle SequenceHandle::Insert(float at, TweenHandle tween) const {
    // Clamped because Add would take a negative time as an append: Insert(-2, t) lands at 0, not
    // at the end.
    return Add(at < 0.0f ? 0.0 : at, false, tween);
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (TweenSequence* seq = Building()) seq->AppendInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    if (TweenSequence* seq = Building()) seq->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float at, std::function<void()> callback) const {
    if (TweenSequence* seq = Building()) seq->InsertCallback(at, std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::SetLoops(int loops, LoopType type) const {
    TweenHandle::SetLoops(loops, type);
    return *this;
}

SequenceHandle SequenceHandle::SetDelay(float seconds) const {
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle SequenceHandle::SetUpdate(bool unscaled) const {
    TweenHandle::SetUpdate(unscaled);
    return *this;
}

SequenceHandle SequenceHandle::OnComplete(std::function<void()> callback) const {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::SetTarget(Object* target) const {
    TweenHandle::SetTarget(target);
    return *this;
}

SequenceHandle SequenceHandle::SetTarget(Transform& target) const {
    TweenHandle::SetTarget(target);
    return *this;
}

}  // namespace platform
