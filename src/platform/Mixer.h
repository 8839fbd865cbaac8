// Sums the sounds that are playing (effects once, the music looping) into the stereo output,
// with one volume for the music and one for the effects. Every voice is scaled down before
// the sum and a limiter holds the sum under a ceiling below full scale, so no pile-up of
// sounds can ever clip. It knows nothing of devices: the output calls Render when it wants
// samples, and tests call it the same way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"

namespace platform {

class Mixer {
  public:
    enum class Bus { MUSIC, EFFECTS };

    // Effects that may sound at once. Beyond that a crowd sound (one with a crowd limit) is
    // turned away, and any other replaces the oldest crowd sound, else the oldest effect.
    static constexpr int kMaxEffects = 16;
    // The loudest an output sample ever gets (about -1 dB of full scale).
    static constexpr float kCeiling = 0.89f;
    // Every voice's share of the sum before the limiter.
    static constexpr float kHeadroom = 0.6f;
    // Seconds a change of music takes to fade over.
    static constexpr float kMusicFade = 0.6f;

    // Starts the clip once on the effects bus; false when its crowd limit, or a full mixer,
    // turns it away.
    bool Play(std::shared_ptr<const AudioClip> clip);
    // Loops the clip on the music bus, fading over from what played before; the music that
    // is already playing goes on undisturbed.
    void PlayMusic(std::shared_ptr<const AudioClip> clip);
    void StopMusic();
    void StopAll();

    // 0 (silent) to 1 (full); other values are clamped. Changes glide over a few milliseconds.
    void SetVolume(Bus bus, float volume);
    float Volume(Bus bus) const;

    // Fills `frames` interleaved stereo frames.
    void Render(std::int16_t* stereo, int frames);

    int playingEffects() const;
    // The music that is playing and not fading out, or nullptr.
    const AudioClip* music() const;
    // Frames rendered so far.
    std::uint64_t clock() const { return clock_; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        bool music = false;
        float fade = 1.0f;
        float fadeStep = 0.0f;  // per frame; negative while fading out
        std::uint64_t started = 0;
    };

    bool AllowedByCrowdLimit(const AudioClip& clip) const;

    std::vector<Voice> voices_;
    // When each clip last started, by clip id, for the crowd limit's gap.
    std::map<std::uint64_t, std::uint64_t> lastStart_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float musicGain_ = 1.0f;  // follows musicVolume_ smoothly
    float effectsGain_ = 1.0f;
    float limiterGain_ = 1.0f;
    std::uint64_t clock_ = 0;
};

}  // namespace platform
