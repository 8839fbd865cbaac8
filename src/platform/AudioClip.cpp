/*
 * Synthesizes short sounds sample by sample and serializes clips as WAVE images. Both generators
 * multiply a sine signal by a decaying envelope, convert the result through ToSample and silence
 * the last sample. ToWav builds its header from the small Put helpers, whose calls must follow the
 * order of the fields in the format.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

std::uint64_t NextClipId() {
    static std::uint64_t next = 1;
    return next++;
}

// Clamping first keeps the cast in range. The scale is symmetric: 1 becomes 32767 and -1 becomes
// -32767, so -32768 never occurs.
std::int16_t ToSample(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

// Lowest byte first, as RIFF requires, whatever the host's byte order: 44100 (0xAC44) is written
// as 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(NextClipId()) {}

std::shared_ptr<AudioClip> AudioClip::Chime(std::string name, float frequency, float seconds) {
    // At least one sample, so that the divisions by count and the call to back() stay valid for a
    // zero or tiny length.
    const int count = std::max(1, static_cast<int>(seconds * kSampleRate));
    // About 132 samples; the rise is linear and then stays at 1.
    const float attack = 0.003f * kSampleRate;
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float rise = std::min(1.0f, i / attack);
        // Falls to about 1% by the end of the clip; the last sample is forced to silence.
        const float fall = std::exp(-4.6f * static_cast<float>(i) / count);
        const float phase = 2.0f * std::numbers::pi_v<float> * frequency * t;
        // The weights sum to 0.85 and are halved below, so the peak stays under 0.425 and ToSample
        // never has to clip.
        const float v = 0.6f * std::sin(phase) + 0.25f * std::sin(3.0f * phase);
        samples[i] = ToSample(0.5f * rise * fall * v);
    }
    samples.back() = 0;
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Click(std::string name) {
    // 1102.5 samples, truncated to 1102.
    const int count = static_cast<int>(0.025f * kSampleRate);
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float fall = std::exp(-9.0f * static_cast<float>(i) / count);
        samples[i] = ToSample(0.5f * fall * std::sin(2.0f * std::numbers::pi_v<float> * 2200 * t));
    }
    samples.back() = 0;
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);  // bytes per second
    PutU16(out, 2);                // bytes per frame
    PutU16(out, 16);               // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the bit pattern, so -2 is written as FE FF.
    for (std::int16_t s : samples_) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace platform
