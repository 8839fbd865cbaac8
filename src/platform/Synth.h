// Builds a sound in a buffer of float samples: tones (an oscillator through a filter, shaped
// by an envelope, with an optional glide and vibrato) are laid in at their start times and
// summed. The finished buffer becomes a clip scaled to a chosen peak, so every sound has a
// known loudness before it reaches the mixer. The same tones always give the same samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Envelope.h"
#include "platform/Filter.h"
#include "platform/Oscillator.h"

namespace platform {

class Synth {
  public:
    struct Tone {
        Waveform waveform = Waveform::SINE;
        float frequency = 440.0f;
        // The frequency at the end of the note as a multiple of the start (2 = an octave up).
        float glide = 1.0f;
        float held = 0.1f;  // seconds before the release begins
        Envelope envelope;
        float gain = 1.0f;
        FilterKind filter = FilterKind::NONE;
        float cutoff = 2000.0f;
        float cutoffGlide = 1.0f;  // as `glide`, for the cutoff
        float resonance = 0.707f;
        float vibratoRate = 0.0f;   // Hz
        float vibratoDepth = 0.0f;  // semitones
        std::uint32_t seed = 1;     // for noise
    };

    // A buffer of that many seconds of silence. With `wrap`, a tone that runs past the end
    // goes on from the start, which makes a buffer that loops without a seam.
    explicit Synth(float seconds, bool wrap = false);

    void Add(const Tone& tone, float at);
    const std::vector<float>& samples() const { return samples_; }

    // The sound as a clip whose loudest sample is `peak` (0 to 1) of full scale.
    std::shared_ptr<AudioClip> ToClip(std::string name, float peak) const;

  private:
    std::vector<float> samples_;
    bool wrap_;
};

}  // namespace platform
