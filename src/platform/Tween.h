// One running tween as the tween manager keeps it: its settings, its play position and the
// rules that turn a position (delay, loops, yoyo) into a state. Game code never holds one;
// it talks to it through a TweenHandle. Subclasses say what a state means for their value.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Ease.h"
#include "platform/Object.h"

namespace platform {

class TweenManager;

enum class LoopType { RESTART, YOYO };

class Tween {
  public:
    explicit Tween(float duration) : duration(duration > 0.0f ? duration : 0.0f) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    std::uint64_t id = 0;
    TweenManager* manager = nullptr;
    Tween* parent = nullptr;  // the sequence that owns it, if any

    float duration;  // of one play
    float delay = 0.0f;
    int loops = 1;  // -1 plays forever
    LoopType loopType = LoopType::RESTART;
    Ease ease = Ease::OUT_QUAD;
    bool relative = false;
    bool unscaled = false;
    HandleId target;  // who kill and complete by target match
    HandleId owner;   // the object whose state it writes
    std::function<void()> onComplete;

    double position = 0.0;  // seconds since it was launched, delay included
    bool started = false;   // start values are captured
    bool finished = false;  // a top-level tween that reached its end
    bool killed = false;
    bool busy = false;        // the manager is inside its update or completion
    bool completing = false;  // inside its completion
    bool completeRequested = false;

    virtual double PlayDuration() const { return duration; }
    // Loops that actually play: a tween inside a sequence, or one with nothing to play, plays
    // a finite number of times even when asked to loop forever. -1 means forever.
    int EffectiveLoops() const;
    // Delay plus every loop; infinite for a tween that loops forever.
    double Span() const;
    bool Alive() const;
    bool Active() const;
    bool Playing() const { return Active() && started && !atEnd_; }
    // Killed, or asked to complete while busy: whatever it is doing must stop at once.
    bool Halted() const;

    // Moves the play position and applies the state there. Going past the end runs the end
    // actions once; silent moves (a sequence rewinding for its next loop) run no callbacks.
    void GoTo(double newPosition, bool silent);
    // For a tween that loops forever: the end of the loop under way is its end.
    void GoToLoopEnd();
    // The tweens a sequence owns; a plain tween has none.
    virtual void ForEachChild(const std::function<void(Tween&)>& visit) {}

    static void Fire(const std::function<void()>& callback);

  protected:
    // Captures the start values; called once, when the delay is over.
    virtual void Begin() {}
    // Applies the state `local` seconds into play number `loop`.
    virtual void Render(std::int64_t loop, double local, bool silent) = 0;
    // Runs when the end is reached, before the completion callback.
    virtual void OnEnd(bool silent) {}
    // Eased progress of a value tween, yoyo plays running backwards.
    float Progress(std::int64_t loop, double local) const;

  private:
    void Start();
    void Finish(bool silent);
    bool atEnd_ = false;
};

}  // namespace platform
