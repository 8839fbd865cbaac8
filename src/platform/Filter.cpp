#include "platform/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioClip.h"

namespace platform {

Filter::Filter(FilterKind kind, float resonance)
    : kind_(kind), damping_(1.0f / std::max(resonance, 0.1f)) {}

float Filter::Process(float input, float cutoff) {
    if (kind_ == FilterKind::NONE) return input;
    if (cutoff != cutoff_) {
        // The tangent is dear; a sweep changes it, a steady note pays for it once.
        cutoff_ = cutoff;
        const float limit = 0.45f * AudioClip::kSampleRate;
        const float fc = std::clamp(cutoff, 10.0f, limit);
        const float g = std::tan(std::numbers::pi_v<float> * fc / AudioClip::kSampleRate);
        a1_ = 1.0f / (1.0f + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const float v3 = input - state2_;
    const float v1 = a1_ * state1_ + a2_ * v3;
    const float v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0f * v1 - state1_;
    state2_ = 2.0f * v2 - state2_;
    switch (kind_) {
        case FilterKind::LOWPASS:
            return v2;
        case FilterKind::BANDPASS:
            // Scaled so the band's centre passes at unit gain whatever the resonance.
            return damping_ * v1;
        case FilterKind::HIGHPASS:
            return input - damping_ * v1 - v2;
        case FilterKind::NONE:
            break;
    }
    return input;
}

}  // namespace platform
