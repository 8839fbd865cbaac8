/*
 * Maps a play position to a loop number and a time inside that loop, and runs the end actions when
 * the last loop is done. GoTo stores the position, calls Start once the delay has passed, then
 * Render, then Finish at the end. After Start and Render it checks Halted, so a tween that was
 * stopped during those calls goes no further.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Frame steps are floats; a tween whose end is this close counts as having reached it.
constexpr double kSnap = 1e-6;
}  // namespace

int Tween::EffectiveLoops() const {
    if (loops > 0) return loops;
    // Endless looping is refused inside a parent and for zero-length plays, which also keeps GoTo
    // from dividing by a zero play length.
    if (loops == 0 || parent || PlayDuration() <= 0.0) return 1;
    return -1;
}

double Tween::Span() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay + n * PlayDuration();
}

bool Tween::Alive() const {
    // Generation 0 skips the check, so a tween with no owner or target set counts as alive.
    if (owner.generation != 0 && !Object::Resolve(owner)) return false;
    if (target.generation != 0 && !Object::Resolve(target)) return false;
    return true;
}

bool Tween::Active() const {
    for (const Tween* t = this; t; t = t->parent) {
        if (t->killed || t->finished) return false;
    }
    return true;
}

bool Tween::Halted() const {
    for (const Tween* t = this; t; t = t->parent) {
        if (t->killed) return true;
        // A completion request counts only on the topmost tween, but it halts everything below it.
        if (!t->parent && t->completeRequested) return true;
    }
    return false;
}

void Tween::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself through its handle while it runs.
    std::function<void()> call = callback;
    call();
}

void Tween::Start() {
    started = true;
    Begin();
}

void Tween::GoTo(double newPosition, bool silent) {
    const double span = Span();
    newPosition = std::clamp(newPosition, 0.0, span);
    if (span - newPosition < kSnap) newPosition = span;
    position = newPosition;
    if (!started) {
        if (newPosition < delay) return;
        Start();
        if (Halted()) return;
    }
    const double play = PlayDuration();
    const double local = std::max(0.0, newPosition - delay);
    const int n = EffectiveLoops();
    std::int64_t loop;
    double into;
    // The end belongs to the last loop, not to the start of another. With delay 0.5, play 2 and 3
    // loops, position 5 gives loop 2 at 0.5, while position 6.5 gives loop 2 at 2.
    if (n >= 0 && local >= n * play) {
        loop = n - 1;
        into = play;
    } else {
        loop = static_cast<std::int64_t>(std::floor(local / play));
        into = local - static_cast<double>(loop) * play;
    }
    Render(loop, into, silent);
    if (Halted()) return;
    if (newPosition >= span) {
        if (!atEnd_) Finish(silent);
    } else {
        // Moving back before the end re-arms it, so reaching it again runs Finish again.
        atEnd_ = false;
    }
}

void Tween::GoToLoopEnd() {
    const double play = PlayDuration();
    if (!started) {
        Start();
        if (Halted()) return;
    }
    const double local = std::max(0.0, position - delay);
    auto loop = static_cast<std::int64_t>(std::floor(local / play));
    // Exactly on a boundary, the loop that just ended is the one under way.
    if (loop > 0 && local == static_cast<double>(loop) * play) --loop;
    // With plays of 2 seconds, a local time of 4.5 ends at 6, while exactly 4 stays at 4.
    position = delay + static_cast<double>(loop + 1) * play;
    Render(loop, play, false);
    if (Halted()) return;
    Finish(false);
}

void Tween::Finish(bool silent) {
    atEnd_ = true;
    if (!parent) finished = true;
    OnEnd(silent);
    if (!silent) Fire(onComplete);
}

float Tween::Progress(std::int64_t loop, double local) const {
    const double play = PlayDuration();
    float t = play > 0.0 ? static_cast<float>(local / play) : 1.0f;
    // Odd loops are mirrored before easing, so a quarter of the way through one eases 0.75.
    if (loopType == LoopType::YOYO && (loop & 1)) t = 1.0f - t;
    return EaseValue(ease, t);
}

}  // namespace platform
