// The handle of a sequence: builds its timeline and steers it like any tween. Children must
// be fresh top-level tweens; a tween already playing, already in a sequence, or a sequence
// that has started is left as it is.
#pragma once

#include <functional>

#include "platform/TweenHandle.h"

namespace platform {

class TweenSequence;

class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint64_t id) : TweenHandle(id) {}

    SequenceHandle Append(TweenHandle tween) const;
    // Starts together with the tween or interval added last.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float at, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float at, std::function<void()> callback) const;

    // The tween settings, keeping the sequence type for chaining.
    SequenceHandle SetLoops(int loops, LoopType type = LoopType::RESTART) const;
    SequenceHandle SetDelay(float seconds) const;
    SequenceHandle SetUpdate(bool unscaled) const;
    SequenceHandle OnComplete(std::function<void()> callback) const;
    SequenceHandle SetTarget(Object* target) const;
    SequenceHandle SetTarget(Transform& target) const;

  private:
    // The sequence while it can still take children.
    TweenSequence* Building() const;
    SequenceHandle Add(double at, bool join, TweenHandle tween) const;
};

}  // namespace platform
