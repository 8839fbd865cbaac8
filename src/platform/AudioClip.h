// A sound held as 16-bit mono samples. The game's sounds are made in code, so there are no
// sound files to ship; a clip can also write itself out as a RIFF WAVE image, to be listened
// to or checked outside the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // Two bright partials (the note and its fifth an octave up) with a 3 ms attack and an
    // exponential fall, so it never starts or stops with a pop.
    static std::shared_ptr<AudioClip> Chime(std::string name, float frequency, float seconds);
    // A dry 25 ms tick.
    static std::shared_ptr<AudioClip> Click(std::string name);

    // How many copies of the clip may sound at once and how soon it may start again, so that
    // a crowd of hits stays a patter instead of a roar. 0 voices means no limit.
    struct CrowdLimit {
        int voices = 0;
        float gap = 0.0f;  // seconds
    };
    void SetCrowdLimit(CrowdLimit limit) { crowdLimit_ = limit; }
    const CrowdLimit& crowdLimit() const { return crowdLimit_; }

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    // Unique for the run; the mixer caches its converted copy under it.
    std::uint64_t id() const { return id_; }

    // The clip as a complete 16-bit mono PCM WAVE file.
    std::vector<std::uint8_t> ToWav() const;

  private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_;
    CrowdLimit crowdLimit_;
};

}  // namespace platform
