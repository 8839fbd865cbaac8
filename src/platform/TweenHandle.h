// The game's grip on a tween: a plain id that can be copied, stored and outlive the tween.
// Every call is harmless on an empty handle, a finished or killed tween, or a tween that a
// sequence has taken over (configure a tween before handing it to a sequence).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Ease.h"
#include "platform/Tween.h"

namespace platform {

class Object;
class Transform;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }
    // Set at all (whether or not the tween still runs).
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const TweenHandle&) const = default;
    void Reset() { id_ = 0; }

    TweenHandle SetEase(Ease ease) const;
    // Whole plays: 2 yoyo loops go there and back. -1 loops forever; 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::RESTART) const;
    TweenHandle SetDelay(float seconds) const;
    // true: real time, so it plays while the game is paused.
    TweenHandle SetUpdate(bool unscaled) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    // The end value is added to the start value (ignored by rotations and sequences).
    TweenHandle SetRelative(bool relative = true) const;
    // Who kill and complete by target find it by; its destruction also ends the tween.
    TweenHandle SetTarget(Object* target) const;
    TweenHandle SetTarget(Transform& target) const;

    // Jumps to the end of every loop (the end of the loop under way when it loops forever)
    // and runs the completion callback once.
    void Complete() const;
    void Kill(bool complete = false) const;
    // Not yet finished or killed.
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;
    // Seconds played since the delay ended, loops included; 0 once it is gone.
    float Elapsed() const;

  protected:
    // The tween when it is a live top-level tween that game code may still steer.
    Tween* Steerable() const;

  private:
    std::uint64_t id_ = 0;
};

}  // namespace platform
