// A loop of notes on a beat grid: the game's music. Notes are placed by beat and pitched by
// note number (69 is A4, 440 Hz); the loop renders into a seamless clip, so a note that rings
// past the end of the bar is heard again at its start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Synth.h"

namespace platform {

class Sequencer {
  public:
    Sequencer(float beatsPerMinute, int beats);

    static float Frequency(int note);
    float BeatSeconds() const { return 60.0f / beatsPerMinute_; }
    float Seconds() const { return BeatSeconds() * static_cast<float>(beats_); }

    // The tone at `note`, from `beat` for `length` beats (its release rings on after that).
    void Note(float beat, float length, int note, Synth::Tone tone);
    // The tone as it stands (a drum): only its start is set by the grid.
    void Hit(float beat, const Synth::Tone& tone);

    std::shared_ptr<AudioClip> Render(std::string name, float peak) const;

  private:
    struct Placed {
        float beat;
        Synth::Tone tone;
    };

    float beatsPerMinute_;
    int beats_;
    std::vector<Placed> notes_;
};

}  // namespace platform
