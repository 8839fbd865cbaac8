/*
 * Renders tones sample by sample and turns their sum into 16-bit audio. Each Add call runs an
 * oscillator and filter of its own, then adds the shaped result to what the buffer already holds,
 * so overlapping tones may sum past 1. ToClip brings the level into range without changing the
 * buffer.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Even zero seconds gives one sample, so the modulo in Add never divides by zero.
Synth::Synth(float seconds, bool wrap)
    : samples_(static_cast<std::size_t>(std::max(1.0f, seconds * AudioClip::kSampleRate))),
      wrap_(wrap) {}

void Synth::Add(const Tone& tone, float at) {
    const float rate = AudioClip::kSampleRate;
    const std::size_t size = samples_.size();
    const auto start = static_cast<std::size_t>(std::max(0.0f, at * rate));
    const auto count = static_cast<std::size_t>(tone.envelope.Length(tone.held) * rate);
    Oscillator oscillator(tone.waveform, tone.seed);
    Filter filter(tone.filter, tone.resonance);
    // Glides are exponential: the same factor every sample.
    const float steps = std::max(tone.envelope.Length(tone.held) * rate, 1.0f);
    // The n-th root of the glide, applied n times, lands on the full glide: 2 over 1000 samples
    // multiplies by 2^(1/1000) each time.
    const double frequencyStep = std::pow(static_cast<double>(tone.glide), 1.0 / steps);
    const double cutoffStep = std::pow(static_cast<double>(tone.cutoffGlide), 1.0 / steps);
    double baseFrequency = tone.frequency;
    double cutoff = tone.cutoff;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at_i = start + i;
        if (at_i >= size) {
            if (!wrap_) break;
            at_i %= size;
        }
        const float t = static_cast<float>(i) / rate;
        auto frequency = static_cast<float>(baseFrequency);
        if (tone.vibratoDepth > 0.0f) {
            const float wobble = std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoRate * t);
            // Twelve semitones make an octave: depth 1 at full swing multiplies the frequency by
            // 2^(1/12), about 1.059.
            frequency *= std::exp2(tone.vibratoDepth * wobble / 12.0f);
        }
        const float value = filter.Process(oscillator.Next(frequency), static_cast<float>(cutoff));
        samples_[at_i] += tone.gain * tone.envelope.At(t, tone.held) * value;
        baseFrequency *= frequencyStep;
        cutoff *= cutoffStep;
    }
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence keeps scale 0 instead of dividing by zero. With peak 0.5 and loudest 2 the scale is
    // 0.25, so a sample of 2 becomes 16384.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(samples_[i] * scale * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(out));
}

}  // namespace platform
