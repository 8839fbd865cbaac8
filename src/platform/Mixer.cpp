#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
// Per-frame shares by which a volume change and the limiter's recovery are made up: about
// 20 ms for a volume (no zipper noise from a dragged slider), 150 ms for the limiter (no
// pumping after a loud moment).
constexpr float kVolumeGlide = 1.0f / (0.02f * kRate);
constexpr float kLimiterRecovery = 1.0f / (0.15f * kRate);

}  // namespace

bool Mixer::AllowedByCrowdLimit(const AudioClip& clip) const {
    const AudioClip::CrowdLimit& limit = clip.crowdLimit();
    if (limit.gap > 0.0f) {
        auto last = lastStart_.find(clip.id());
        if (last != lastStart_.end() &&
            static_cast<float>(clock_ - last->second) < limit.gap * kRate) {
            return false;
        }
    }
    if (limit.voices > 0) {
        const auto same = std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return !v.music && v.clip->id() == clip.id();
        });
        if (same >= limit.voices) return false;
    }
    return true;
}

bool Mixer::Play(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->samples().empty()) return false;
    if (!AllowedByCrowdLimit(*clip)) return false;
    if (playingEffects() >= kMaxEffects) {
        // A full mixer is a crowd: one more hit is not missed, but a call that matters (the
        // victory, a wave) takes the place of the oldest crowd sound, else of the oldest one.
        const bool crowd = clip->crowdLimit().voices > 0;
        if (crowd) return false;
        auto rank = [](const Voice& v) {
            return std::tuple(v.music, v.clip->crowdLimit().voices == 0, v.started);
        };
        voices_.erase(std::min_element(voices_.begin(), voices_.end(),
                                       [&](auto& a, auto& b) { return rank(a) < rank(b); }));
    }
    lastStart_[clip->id()] = clock_;
    Voice voice;
    voice.clip = std::move(clip);
    voice.started = clock_;
    voices_.push_back(std::move(voice));
    return true;
}

void Mixer::PlayMusic(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->samples().empty()) return;
    if (music() == clip.get()) return;
    StopMusic();
    Voice voice;
    voice.clip = std::move(clip);
    voice.music = true;
    voice.fade = 0.0f;
    voice.fadeStep = 1.0f / (kMusicFade * kRate);
    voice.started = clock_;
    voices_.push_back(std::move(voice));
}

void Mixer::StopMusic() {
    for (Voice& v : voices_) {
        if (v.music) v.fadeStep = -1.0f / (kMusicFade * kRate);
    }
}

void Mixer::StopAll() { voices_.clear(); }

void Mixer::SetVolume(Bus bus, float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    (bus == Bus::MUSIC ? musicVolume_ : effectsVolume_) = v;
}

float Mixer::Volume(Bus bus) const { return bus == Bus::MUSIC ? musicVolume_ : effectsVolume_; }

int Mixer::playingEffects() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.music; }));
}

const AudioClip* Mixer::music() const {
    for (const Voice& v : voices_) {
        if (v.music && v.fadeStep >= 0.0f) return v.clip.get();
    }
    return nullptr;
}

void Mixer::Render(std::int16_t* stereo, int frames) {
    for (int f = 0; f < frames; ++f) {
        musicGain_ += (musicVolume_ - musicGain_) * kVolumeGlide;
        effectsGain_ += (effectsVolume_ - effectsGain_) * kVolumeGlide;
        float sum = 0.0f;
        for (Voice& v : voices_) {
            const std::vector<std::int16_t>& samples = v.clip->samples();
            if (v.position >= samples.size()) {
                if (!v.music) continue;
                v.position = 0;
            }
            const float sample = static_cast<float>(samples[v.position++]) / 32768.0f;
            sum += sample * v.fade * (v.music ? musicGain_ : effectsGain_);
            v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
        }
        const float mixed = sum * kHeadroom;
        // The limiter reacts within the sample: the gain drops at once to what keeps this
        // sample under the ceiling, then recovers slowly.
        const float level = std::abs(mixed);
        if (level * limiterGain_ > kCeiling) limiterGain_ = kCeiling / level;
        const float out = std::clamp(mixed * limiterGain_, -kCeiling, kCeiling);
        limiterGain_ += (1.0f - limiterGain_) * kLimiterRecovery;
        const auto sample = static_cast<std::int16_t>(std::lround(out * 32767.0f));
        stereo[2 * f] = sample;
        stereo[2 * f + 1] = sample;
        ++clock_;
    }
    std::erase_if(voices_, [](const Voice& v) {
        if (v.music) return v.fadeStep < 0.0f && v.fade <= 0.0f;
        return v.position >= v.clip->samples().size();
    });
}

}  // namespace platform
