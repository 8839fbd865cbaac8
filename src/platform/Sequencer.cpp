/*
 * Collects tones placed in beats and mixes them into one clip, turning beats into seconds through
 * BeatSeconds on the way.
 */
#include "platform/Sequencer.h"

#include <cmath>

namespace platform {

Sequencer::Sequencer(float beatsPerMinute, int beats)
    : beatsPerMinute_(beatsPerMinute), beats_(beats) {}

float Sequencer::Frequency(int note) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

void Sequencer::Note(float beat, float length, int note, Synth::Tone tone) {
    tone.frequency = Frequency(note);
    tone.held = length * BeatSeconds();
    notes_.push_back({beat, tone});
}

void Sequencer::Hit(float beat, const Synth::Tone& tone) { notes_.push_back({beat, tone}); }

std::shared_ptr<AudioClip> Sequencer::Render(std::string name, float peak) const {
    Synth synth(Seconds(), true);
    for (const Placed& placed : notes_) synth.Add(placed.tone, placed.beat * BeatSeconds());
    return synth.ToClip(std::move(name), peak);
}

}  // namespace platform
