/*
 * Adding entries places them by start time and stretches length_; playing turns a loop number and
 * a local time into moves of head_, and each move drives the children to their own positions with
 * GoTo. Loops are crossed one at a time, so a long step still plays the end of each loop it
 * passes.
 */
#include "platform/TweenSequence.h"

#include <algorithm>

namespace platform {

void TweenSequence::Add(Entry entry) {
    // Finds the place after entries with an equal start: with starts 0, 1, 1 a new 1 goes last,
    // which keeps the order of adding.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                               [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(at, std::move(entry));
}

void TweenSequence::Insert(double at, std::unique_ptr<Tween> child) {
    at = std::max(0.0, at);
    child->parent = this;
    // The span is read only here, so the child's delay and loops must be set beforehand. A child
    // of span 0.5 at 1 stretches a length of 1.2 to 1.5.
    length_ = std::max(length_, at + child->Span());
    lastStart_ = at;
    Add({at, std::move(child), {}});
}

void TweenSequence::Append(std::unique_ptr<Tween> child) { Insert(length_, std::move(child)); }

void TweenSequence::Join(std::unique_ptr<Tween> child) {
    double at = lastStart_;
    Insert(at, std::move(child));
}

void TweenSequence::AppendInterval(double seconds) {
    // With a length of 2 and an interval of 0.5, a following Join starts at 2 and a following
    // Append at 2.5.
    lastStart_ = length_;
    length_ += std::max(0.0, seconds);
}

void TweenSequence::AppendCallback(std::function<void()> callback) {
    InsertCallback(length_, std::move(callback));
}

void TweenSequence::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    length_ = std::max(length_, at);
    Add({at, nullptr, std::move(callback)});
}

void TweenSequence::ForEachChild(const std::function<void(Tween&)>& visit) {
    for (Entry& e : entries_) {
        if (e.tween) visit(*e.tween);
    }
}

void TweenSequence::Render(std::int64_t loop, double local, bool silent) {
    const double end = length_;
    // Going from loop 0 to 2 with RESTART plays to the end and rewinds silently, twice, before the
    // final move to the local time.
    while (loop_ < loop) {
        ScrubTo(Forward(loop_) ? end : 0.0, silent);
        if (Halted()) return;
        ++loop_;
        // A restart jumps back: every child returns to its start values.
        if (loopType == LoopType::RESTART) ScrubTo(0.0, true);
    }
    // Only a sequence inside a yoyo sequence ever plays back across its own loops.
    while (loop_ > loop) {
        ScrubTo(Forward(loop_) ? 0.0 : end, silent);
        if (Halted()) return;
        --loop_;
        if (loopType == LoopType::RESTART) ScrubTo(end, true);
    }
    // On a yoyo's way back, local 0.5 in a length of 2 puts the head at 1.5.
    ScrubTo(Forward(loop) ? local : end - local, silent);
}

void TweenSequence::ScrubTo(double to, bool silent) {
    // An equal position counts as forward, so entries at 0 get their turn on the first move, when
    // head_ is still 0.
    if (to >= head_) {
        for (Entry& e : entries_) {
            if (Halted()) return;
            if (e.start > to) break;
            if (!e.tween) {
                if (!e.passed) {
                    e.passed = true;
                    if (!silent) Fire(e.callback);
                }
                continue;
            }
            Tween& child = *e.tween;
            if (child.killed) continue;
            double p = std::min(to - e.start, child.Span());
            // An unstarted child still needs its first GoTo, even if its position already matches.
            if (child.started && p == child.position) continue;
            child.GoTo(p, silent);
        }
    } else {
        // Going back, callbacks stay quiet; they run again on the next forward play.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (Halted()) return;
            Entry& e = *it;
            if (!e.tween) {
                if (to <= e.start) e.passed = false;
                continue;
            }
            Tween& child = *e.tween;
            // A child that never started has written nothing, so there is nothing to take back.
            if (child.killed || !child.started) continue;
            // A child starting at 1 gets -1 when the head returns to 0; clamped to 0, it goes back
            // to its start.
            double p = std::clamp(to - e.start, 0.0, child.Span());
            if (p == child.position) continue;
            child.GoTo(p, silent);
        }
    }
    head_ = to;
}

}  // namespace platform
