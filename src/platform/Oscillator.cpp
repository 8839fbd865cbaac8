#include "platform/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioClip.h"

namespace platform {

namespace {

// The correction that rounds off a jump of the wave at phase 0 (t is the phase, dt the phase
// step of one sample), which removes most of the aliasing of a hard edge.
float PolyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, std::uint32_t seed)
    : waveform_(waveform), noise_(seed == 0 ? 0x9e3779b9u : seed) {}

float Oscillator::Noise() {
    // xorshift32: cheap, and the same on every machine.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float frequency) {
    if (waveform_ == Waveform::NOISE) return Noise();
    const double dt = std::clamp(static_cast<double>(frequency) / AudioClip::kSampleRate, 0.0, 0.5);
    const double t = phase_;
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    switch (waveform_) {
        case Waveform::SINE:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
        case Waveform::TRIANGLE:
            return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        case Waveform::SQUARE: {
            double half = t + 0.5;
            if (half >= 1.0) half -= 1.0;
            return (t < 0.5 ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(half, dt);
        }
        case Waveform::SAW:
            return static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
        case Waveform::NOISE:
            break;
    }
    return 0.0f;
}

}  // namespace platform
