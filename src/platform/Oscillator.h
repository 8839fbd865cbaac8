// One sound source: a periodic wave at a frequency that may change every sample, or white
// noise from its own seeded generator, so the same seed always gives the same sound. Square
// and saw waves are band-limited at their edges so high notes do not alias into whistles.
#pragma once

#include <cstdint>

namespace platform {

enum class Waveform { SINE, TRIANGLE, SQUARE, SAW, NOISE };

class Oscillator {
  public:
    explicit Oscillator(Waveform waveform, std::uint32_t seed = 1);

    // The next sample, -1 to 1, at `frequency` Hz.
    float Next(float frequency);

  private:
    float Noise();

    Waveform waveform_;
    double phase_ = 0.0;  // 0 to 1
    std::uint32_t noise_;
};

}  // namespace platform
