// A resonant state-variable filter (low-, high- or band-pass) whose cutoff may move every
// sample: the sweeps of the game's sounds (a rip, a horn opening up) are made with it. The
// topology stays stable at any cutoff, so a sweep can never blow up.
#pragma once

namespace platform {

enum class FilterKind { NONE, LOWPASS, HIGHPASS, BANDPASS };

class Filter {
  public:
    // `resonance` is the filter's Q: 0.707 is flat, higher values ring at the cutoff (the
    // band-pass narrows instead, its centre always at unit gain).
    explicit Filter(FilterKind kind, float resonance = 0.707f);

    float Process(float input, float cutoff);

  private:
    FilterKind kind_;
    float damping_;
    float state1_ = 0.0f;
    float state2_ = 0.0f;
    float cutoff_ = -1.0f;
    float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
};

}  // namespace platform
