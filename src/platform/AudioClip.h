// A short sound held as 16-bit mono samples. The game's few sounds are made in code (a click,
// a chime), so there are no sound files to ship; the clip hands itself to the mixer as a
// RIFF WAVE image in memory.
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
};

}  // namespace platform
