// A timeline of tweens, intervals and callbacks played as one tween. The sequence owns its
// children: they move only when its play head passes over them, in timeline order going
// forward and in reverse order going back, so tweens of one value hand over cleanly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Tween.h"

namespace platform {

class TweenSequence : public Tween {
  public:
    TweenSequence() : Tween(0.0f) {}

    double PlayDuration() const override { return length_; }

    void Append(std::unique_ptr<Tween> child);
    // Starts with the tween, interval or callback added last.
    void Join(std::unique_ptr<Tween> child);
    void Insert(double at, std::unique_ptr<Tween> child);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    void ForEachChild(const std::function<void(Tween&)>& visit) override;

  protected:
    void Render(std::int64_t loop, double local, bool silent) override;

  private:
    struct Entry {
        double start;
        std::unique_ptr<Tween> tween;  // or else a callback
        std::function<void()> callback;
        bool passed = false;  // the callback ran on this forward play
    };

    void Add(Entry entry);
    bool Forward(std::int64_t loop) const { return loopType != LoopType::YOYO || !(loop & 1); }
    // Moves the play head within one play of the timeline.
    void ScrubTo(double to, bool silent);

    std::vector<Entry> entries_;  // by start time, then in the order they were added
    double length_ = 0.0;
    double lastStart_ = 0.0;
    std::int64_t loop_ = 0;
    double head_ = 0.0;
};

}  // namespace platform
