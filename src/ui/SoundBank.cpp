/*
 * Synthesizes the game's effects and music and plays them by key. One constant table pairs each
 * key with the function that makes its clip, and the key lists, the lookups and the split into
 * effects and music all derive from it. Find fills a cache that lasts for the run, while Make goes
 * round it. Play and PlayMusic count a request under its key before handing the clip to the audio
 * platform, and without an open device they skip the synthesis. The table's order matters: the
 * music must stay at its end.
 */
#include "ui/SoundBank.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/Audio.h"
#include "platform/Sequencer.h"
#include "platform/Synth.h"

namespace game {

namespace {

using platform::AudioClip;
using platform::Envelope;
using platform::FilterKind;
using platform::Sequencer;
using platform::Synth;
using platform::Waveform;
using Tone = Synth::Tone;
using Clip = std::shared_ptr<AudioClip>;

// Peaks each clip is scaled to. Small sounds that come in crowds sit lowest, the moments a
// player must not miss highest; the mixer's headroom leaves room for all of them at once.
constexpr float kCrowdPeak = 0.42f;
constexpr float kCuePeak = 0.6f;
constexpr float kStingerPeak = 0.75f;
constexpr float kMusicPeak = 0.42f;

// Sets the limit on the clip itself and hands the same clip back, so a maker can wrap its return
// value. The clip must not be null.
Clip Limited(Clip clip, int voices, float gap) {
    clip->SetCrowdLimit({voices, gap});
    return clip;
}

Clip Deploy(std::string name) {
    Synth s(0.24f);
    // Designated initializers have to follow the order in which Tone declares its fields, or they
    // do not compile; fields left out take Tone's own defaults. The last argument of Add is the
    // layer's start.
    s.Add({.waveform = Waveform::SQUARE,
           .frequency = 330.0f,
           .glide = 2.0f,
           .held = 0.08f,
           .envelope = {0.003f, 0.08f, 0.3f, 0.08f},
           .gain = 0.5f,
           .filter = FilterKind::LOWPASS,
           .cutoff = 1500.0f,
           .cutoffGlide = 3.0f},
          0.0f);
    // The noise layers carry fixed seeds, no two alike (11 here); a new layer needs an unused
    // number to keep that so.
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.05f,
           .envelope = {0.002f, 0.05f, 0.0f, 0.03f},
           .gain = 0.3f,
           .filter = FilterKind::BANDPASS,
           .cutoff = 3000.0f,
           .seed = 11},
          0.0f);
    // Starts 0.07 after the other two layers, so the sound has a second, higher step. Start, held
    // time and the envelope's last value add up to 0.07 + 0.06 + 0.06 = 0.19, within the 0.24
    // given to the Synth; the other makers keep the same margin, so a longer layer may need a
    // longer Synth too.
    s.Add({.waveform = Waveform::TRIANGLE,
           .frequency = 880.0f,
           .held = 0.06f,
           .envelope = {0.002f, 0.06f, 0.2f, 0.06f},
           .gain = 0.45f},
          0.07f);
    return s.ToClip(std::move(name), kCuePeak);
}

// A band of noise for the smack over a falling low tone for the weight, both starting together.
// The crowd limit is there because many fighters can strike at nearly the same time.
Clip MeleeHit(std::string name) {
    Synth s(0.14f);
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.06f,
           .envelope = {0.001f, 0.06f, 0.0f, 0.02f},
           .gain = 0.8f,
           .filter = FilterKind::BANDPASS,
           .cutoff = 1800.0f,
           .resonance = 1.2f,
           .seed = 23},
          0.0f);
    s.Add({.frequency = 160.0f,
           .glide = 0.4f,
           .held = 0.09f,
           .envelope = {0.001f, 0.09f, 0.0f, 0.03f}},
          0.0f);
    return Limited(s.ToClip(std::move(name), kCrowdPeak), 3, 0.05f);
}

Clip RangedShot(std::string name) {
    Synth s(0.16f);
    s.Add({.waveform = Waveform::SAW,
           .frequency = 1400.0f,
           .glide = 0.3f,
           .held = 0.1f,
           .envelope = {0.002f, 0.1f, 0.0f, 0.04f},
           .gain = 0.6f,
           .filter = FilterKind::LOWPASS,
           .cutoff = 4000.0f,
           .cutoffGlide = 0.3f},
          0.0f);
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.03f,
           .envelope = {0.001f, 0.03f, 0.0f, 0.01f},
           .gain = 0.2f,
           .filter = FilterKind::HIGHPASS,
           .cutoff = 5000.0f,
           .seed = 37},
          0.0f);
    return Limited(s.ToClip(std::move(name), kCrowdPeak), 3, 0.06f);
}

Clip Death(std::string name) {
    Synth s(0.36f);
    s.Add({.waveform = Waveform::TRIANGLE,
           .frequency = 420.0f,
           .glide = 0.25f,
           .held = 0.25f,
           .envelope = {0.005f, 0.25f, 0.0f, 0.08f},
           .gain = 0.7f,
           .vibratoRate = 18.0f,
           .vibratoDepth = 0.6f},
          0.0f);
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.2f,
           .envelope = {0.002f, 0.2f, 0.0f, 0.05f},
           .gain = 0.4f,
           .filter = FilterKind::LOWPASS,
           .cutoff = 1200.0f,
           .cutoffGlide = 0.3f,
           .seed = 41},
          0.0f);
    return Limited(s.ToClip(std::move(name), kCrowdPeak), 3, 0.08f);
}

// Two pings, the second a fourth higher (1975.5 to 2637 Hz) and longer. It starts at 0.06, just
// after the first one's held 0.05, so the two run into each other.
Clip Coin(std::string name) {
    Synth s(0.3f);
    const Tone ping{.waveform = Waveform::SQUARE,
                    .frequency = 1975.5f,
                    .held = 0.05f,
                    .envelope = {0.001f, 0.05f, 0.4f, 0.03f},
                    .gain = 0.4f,
                    .filter = FilterKind::LOWPASS,
                    .cutoff = 6000.0f};
    s.Add(ping, 0.0f);
    // The copy keeps the waveform, gain and filter of the first ping, so a change to those reaches
    // both; only pitch, length and envelope are set anew.
    Tone high = ping;
    high.frequency = 2637.0f;
    high.held = 0.12f;
    high.envelope = {0.001f, 0.12f, 0.3f, 0.1f};
    s.Add(high, 0.06f);
    return Limited(s.ToClip(std::move(name), kCrowdPeak), 3, 0.07f);
}

// Three layers begin together: a deep falling tone, low-passed noise and a muffled square wave. It
// is scaled to the cue peak rather than the crowd peak, yet still carries a limit, with fewer
// voices and a wider gap than the fighters' hits.
Clip CastleHit(std::string name) {
    Synth s(0.45f);
    s.Add(
        {.frequency = 110.0f, .glide = 0.4f, .held = 0.3f, .envelope = {0.002f, 0.3f, 0.0f, 0.1f}},
        0.0f);
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.15f,
           .envelope = {0.001f, 0.15f, 0.0f, 0.08f},
           .gain = 0.6f,
           .filter = FilterKind::LOWPASS,
           .cutoff = 900.0f,
           .seed = 53},
          0.0f);
    s.Add({.waveform = Waveform::SQUARE,
           .frequency = 220.0f,
           .glide = 0.5f,
           .held = 0.12f,
           .envelope = {0.002f, 0.12f, 0.0f, 0.05f},
           .gain = 0.3f,
           .filter = FilterKind::LOWPASS,
           .cutoff = 600.0f},
          0.0f);
    return Limited(s.ToClip(std::move(name), kCuePeak), 2, 0.12f);
}

Clip WaveStart(std::string name) {
    Synth s(1.15f);
    s.Add({.frequency = 80.0f,
           .glide = 0.5f,
           .held = 0.2f,
           .envelope = {0.002f, 0.2f, 0.0f, 0.1f},
           .gain = 0.8f},
          0.0f);
    // Each entry is start, pitch and held time. The first note lasts 0.25 with a tail of 0.3, so
    // it is still fading when the second enters at 0.3.
    for (const auto& [at, hz, held] : {std::tuple{0.0f, 392.0f, 0.25f}, {0.3f, 523.3f, 0.45f}}) {
        // Every note sounds twice, the second copy 0.6% sharp: 392 Hz against about 394.4 Hz. The
        // pair beats a little over twice a second, which makes the note sound broader than a
        // single wave.
        for (float detune : {1.0f, 1.006f}) {
            s.Add({.waveform = Waveform::SAW,
                   .frequency = hz * detune,
                   .held = held,
                   .envelope = {0.03f, 0.1f, 0.7f, 0.3f},
                   .gain = 0.35f,
                   .filter = FilterKind::LOWPASS,
                   .cutoff = 700.0f,
                   .cutoffGlide = 3.0f},
                  at);
        }
    }
    return s.ToClip(std::move(name), kCuePeak);
}

// A quick rising C major run whose notes start 0.07 apart, at 0, 0.07, 0.14 and 0.21. The held
// time is shorter than that step, but the envelope's long tail lets the notes ring over one
// another.
Clip SkillOffer(std::string name) {
    Synth s(0.9f);
    const std::array<float, 4> notes{1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.07f * static_cast<float>(i);
        s.Add({.waveform = Waveform::TRIANGLE,
               .frequency = notes[i],
               .held = 0.05f,
               .envelope = {0.002f, 0.15f, 0.2f, 0.3f},
               .gain = 0.5f},
              at);
        // A quieter partner an octave up, at twice the pitch, adds shimmer; its gain of 0.15
        // against 0.5 keeps the main note in front.
        s.Add({.frequency = 2.0f * notes[i],
               .held = 0.05f,
               .envelope = {0.002f, 0.15f, 0.2f, 0.3f},
               .gain = 0.15f,
               .vibratoRate = 6.0f,
               .vibratoDepth = 0.1f},
              at);
    }
    return s.ToClip(std::move(name), kCuePeak);
}

Clip Victory(std::string name) {
    Synth s(1.8f);
    const std::array<std::pair<float, float>, 4> run{
        {{0.0f, 523.3f}, {0.13f, 659.3f}, {0.26f, 784.0f}, {0.4f, 1046.5f}}};
    for (std::size_t i = 0; i < run.size(); ++i) {
        // The last note is the one that rings: it is held 0.7 instead of 0.1 and fades over 0.6
        // instead of 0.05. It therefore ends at 0.4 + 0.7 + 0.6 = 1.7, within the 1.8 of the
        // Synth.
        const bool last = i + 1 == run.size();
        const float held = last ? 0.7f : 0.1f;
        s.Add({.waveform = Waveform::SQUARE,
               .frequency = run[i].second,
               .held = held,
               .envelope = {0.004f, 0.1f, 0.6f, last ? 0.6f : 0.05f},
               .gain = 0.35f,
               .filter = FilterKind::LOWPASS,
               .cutoff = 2500.0f},
              run[i].first);
        s.Add({.waveform = Waveform::TRIANGLE,
               .frequency = run[i].second,
               .held = held,
               .envelope = {0.004f, 0.1f, 0.7f, last ? 0.6f : 0.05f},
               .gain = 0.5f},
              run[i].first);
    }
    // These two pitches join the run's final 1046.5 Hz to make a full C major chord. Their start
    // of 0.4 and held 0.7 repeat that note's figures, so the three have to be changed together.
    for (float hz : {1318.5f, 1568.0f}) {
        s.Add({.frequency = hz,
               .held = 0.7f,
               .envelope = {0.01f, 0.2f, 0.5f, 0.6f},
               .gain = 0.25f,
               .vibratoRate = 5.5f,
               .vibratoDepth = 0.15f},
              0.4f);
    }
    return s.ToClip(std::move(name), kStingerPeak);
}

Clip Defeat(std::string name) {
    Synth s(2.3f);
    // Start, pitch and held time of three notes falling through a C minor chord.
    const std::array<std::tuple<float, float, float>, 3> fall{
        {{0.0f, 392.0f, 0.35f}, {0.4f, 311.1f, 0.35f}, {0.8f, 261.6f, 0.9f}}};
    for (const auto& [at, hz, held] : fall) {
        // The final note is recognised by its length, 0.9 against 0.35. Holding an earlier note
        // longer than 0.5 would give it the ending's sag, vibrato and long tail as well.
        const bool last = held > 0.5f;
        s.Add({.waveform = Waveform::SAW,
               .frequency = hz,
               .glide = last ? 0.97f : 1.0f,
               .held = held,
               .envelope = {0.02f, 0.2f, 0.6f, last ? 0.55f : 0.1f},
               .gain = 0.5f,
               .filter = FilterKind::LOWPASS,
               .cutoff = 1000.0f,
               .cutoffGlide = 0.5f,
               .vibratoRate = last ? 4.5f : 0.0f,
               .vibratoDepth = last ? 0.2f : 0.0f},
              at);
        // The same note an octave lower, at half the pitch, for body. It has no glide, so on the
        // last note the saw sinks slightly away from it.
        s.Add({.waveform = Waveform::TRIANGLE,
               .frequency = hz / 2.0f,
               .held = held,
               .envelope = {0.02f, 0.2f, 0.7f, last ? 0.55f : 0.1f},
               .gain = 0.4f},
              at);
    }
    return s.ToClip(std::move(name), kStingerPeak);
}

Clip ButtonTap(std::string name) {
    Synth s(0.06f);
    s.Add({.frequency = 1200.0f,
           .glide = 0.7f,
           .held = 0.015f,
           .envelope = {0.001f, 0.03f, 0.0f, 0.02f}},
          0.0f);
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.008f,
           .envelope = {0.0005f, 0.008f, 0.0f, 0.005f},
           .gain = 0.2f,
           .filter = FilterKind::HIGHPASS,
           .cutoff = 4000.0f,
           .seed = 61},
          0.0f);
    // Quieter than the crowd peak, with a peak of its own, as a tap accompanies the player's own
    // touch and need not stand out.
    return Limited(s.ToClip(std::move(name), 0.35f), 2, 0.04f);
}

Clip LevelUp(std::string name) {
    Synth s(0.8f);
    // Two octaves' worth of C major steps, started 0.05 apart, so the sixth begins at 0.25.
    const std::array<float, 6> notes{523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f, 1568.0f};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        s.Add({.waveform = Waveform::SQUARE,
               .frequency = notes[i],
               .held = 0.04f,
               .envelope = {0.002f, 0.05f, 0.5f, 0.15f},
               .gain = 0.35f,
               .filter = FilterKind::LOWPASS,
               .cutoff = 3500.0f},
              0.05f * static_cast<float>(i));
    }
    // A soft sweep under the run. Its glide of 4 spans two octaves, from 523.3 to about 2093 Hz,
    // passing the run's top note of 1568 Hz.
    s.Add({.frequency = 523.3f,
           .glide = 4.0f,
           .held = 0.35f,
           .envelope = {0.02f, 0.1f, 0.6f, 0.2f},
           .gain = 0.2f},
          0.0f);
    return s.ToClip(std::move(name), kCuePeak);
}

Clip PackOpen(std::string name) {
    Synth s(0.85f);
    // The opening rush: the band of noise moves up from 800 Hz as its cutoff glides by a factor of
    // 6, towards 4800 Hz.
    s.Add({.waveform = Waveform::NOISE,
           .held = 0.3f,
           .envelope = {0.01f, 0.05f, 0.8f, 0.1f},
           .gain = 0.8f,
           .filter = FilterKind::BANDPASS,
           .cutoff = 800.0f,
           .cutoffGlide = 6.0f,
           .resonance = 2.0f,
           .seed = 71},
          0.0f);
    const std::array<float, 3> sparkle{2093.0f, 2637.0f, 3136.0f};
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        // The sparkles start at 0.32, 0.38 and 0.44, just after the noise has been held for 0.3.
        // They are held for almost no time, so what is heard is nearly all tail.
        s.Add({.waveform = Waveform::TRIANGLE,
               .frequency = sparkle[i],
               .held = 0.001f,
               .envelope = {0.001f, 0.08f, 0.0f, 0.15f},
               .gain = 0.5f},
              0.32f + 0.06f * static_cast<float>(i));
    }
    return s.ToClip(std::move(name), kCuePeak);
}

// Two voices rise a fifth apart and resolve into two chimes. With a glide of 4, 261.6 Hz climbs to
// about 1046.5 and 392 Hz to 1568, the very pitches of the chimes at 0.6; a change to a starting
// pitch or glide needs the matching chime changed too.
Clip Merge(std::string name) {
    Synth s(1.3f);
    s.Add({.frequency = 261.6f,
           .glide = 4.0f,
           .held = 0.45f,
           .envelope = {0.15f, 0.2f, 0.6f, 0.2f},
           .gain = 0.6f,
           .vibratoRate = 6.0f,
           .vibratoDepth = 0.3f},
          0.0f);
    s.Add({.waveform = Waveform::TRIANGLE,
           .frequency = 392.0f,
           .glide = 4.0f,
           .held = 0.45f,
           .envelope = {0.15f, 0.2f, 0.6f, 0.2f},
           .gain = 0.3f},
          0.0f);
    for (float hz : {1046.5f, 1568.0f}) {
        s.Add(
            {.frequency = hz, .held = 0.01f, .envelope = {0.002f, 0.3f, 0.0f, 0.4f}, .gain = 0.45f},
            0.6f);
    }
    return s.ToClip(std::move(name), kCuePeak);
}

// The notes of a chord above a root, as note numbers.
struct Chord {
    // In the chords below, the root lies an octave under the first tone (48 under 60); the bass
    // part lowers it by another octave when it plays it.
    int root;
    std::array<int, 3> tones;
};

// A calm loop for the home screen: a soft pad, a plucked arpeggio, a walking bass and a short
// tune over C, A minor, F and G, two bars each.
Clip HomeMusic(std::string name) {
    // 96 beats a minute over 32 beats makes a loop of 20 seconds. Four chords of eight beats fill
    // it exactly, so another chord needs a longer sequence.
    Sequencer seq(96.0f, 32);
    const std::array<Chord, 4> chords{
        {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}}};
    const Tone pad{.waveform = Waveform::SAW,
                   .envelope = {0.4f, 0.5f, 0.6f, 0.8f},
                   .gain = 0.07f,
                   .filter = FilterKind::LOWPASS,
                   .cutoff = 900.0f};
    const Tone pluck{
        .waveform = Waveform::TRIANGLE, .envelope = {0.004f, 0.3f, 0.0f, 0.2f}, .gain = 0.22f};
    const Tone bass{
        .waveform = Waveform::TRIANGLE, .envelope = {0.01f, 0.2f, 0.7f, 0.1f}, .gain = 0.45f};
    // Indexes into a chord's three tones, so each entry must be 0, 1 or 2. Sixteen half-beat steps
    // run through these eight twice per chord.
    const std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 2, 1, 2};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float bar = 8.0f * static_cast<float>(c);
        // The pad sits an octave below the written chord and the pluck an octave above, which
        // keeps them apart: for C, 48, 52 and 55 against 72, 76 and 79. The pad stops half a beat
        // early to leave room for its fade before the next chord.
        for (int tone : chords[c].tones) seq.Note(bar, 7.5f, tone - 12, pad);
        for (int step = 0; step < 16; ++step) {
            const int tone = chords[c].tones[static_cast<std::size_t>(arpeggio[step % 8])];
            seq.Note(bar + 0.5f * static_cast<float>(step), 0.25f, tone + 12, pluck);
        }
        for (int beat = 0; beat < 8; beat += 2) {
            // A note every two beats, by turns the root and the fifth seven semitones above it:
            // beats 0, 2, 4 and 6 over C give 36, 43, 36, 43.
            seq.Note(bar + static_cast<float>(beat), 1.6f, chords[c].root - 12 + (beat % 4 ? 7 : 0),
                     bass);
        }
    }
    const Tone lead{.waveform = Waveform::SINE,
                    .envelope = {0.02f, 0.2f, 0.5f, 0.3f},
                    .gain = 0.3f,
                    .vibratoRate = 5.0f,
                    .vibratoDepth = 0.12f};
    // Each entry is start beat, length in beats and note number. The tune rests from beat 20 to
    // 24, and its last note ends on beat 32, where the loop starts over.
    const std::array<std::tuple<float, float, int>, 10> tune{{{0, 2, 76},
                                                              {2, 1, 74},
                                                              {3, 1, 72},
                                                              {4, 4, 74},
                                                              {8, 3, 72},
                                                              {11, 1, 71},
                                                              {12, 4, 69},
                                                              {16, 4, 72},
                                                              {24, 2, 74},
                                                              {26, 6, 71}}};
    for (const auto& [beat, length, note] : tune) seq.Note(beat, length, note, lead);
    return seq.Render(std::move(name), kMusicPeak);
}

// A driving loop for the battle: drums, an eighth-note bass and a lead over A minor, F, C
// and G, two bars each.
Clip BattleMusic(std::string name) {
    // At 132 beats a minute the 32 beats last about 14.5 seconds.
    Sequencer seq(132.0f, 32);
    // The drums are placed with Hit, which takes no pitch or length, so these tones carry their
    // own. The bass and lead leave both out, as Note supplies them.
    const Tone kick{.frequency = 150.0f,
                    .glide = 0.3f,
                    .held = 0.12f,
                    .envelope = {0.001f, 0.15f, 0.0f, 0.05f},
                    .gain = 0.9f};
    const Tone snare{.waveform = Waveform::NOISE,
                     .held = 0.1f,
                     .envelope = {0.001f, 0.12f, 0.0f, 0.05f},
                     .gain = 0.45f,
                     .filter = FilterKind::BANDPASS,
                     .cutoff = 1800.0f,
                     .seed = 83};
    // Played together with the noise on every snare beat, to give the hiss a pitched knock.
    const Tone snareBody{.waveform = Waveform::TRIANGLE,
                         .frequency = 200.0f,
                         .glide = 0.7f,
                         .held = 0.05f,
                         .envelope = {0.001f, 0.06f, 0.0f, 0.03f},
                         .gain = 0.3f};
    const Tone hat{.waveform = Waveform::NOISE,
                   .held = 0.02f,
                   .envelope = {0.001f, 0.03f, 0.0f, 0.02f},
                   .gain = 0.18f,
                   .filter = FilterKind::HIGHPASS,
                   .cutoff = 7000.0f,
                   .seed = 97};
    const Tone bass{.waveform = Waveform::SAW,
                    .envelope = {0.003f, 0.12f, 0.4f, 0.05f},
                    .gain = 0.4f,
                    .filter = FilterKind::LOWPASS,
                    .cutoff = 500.0f,
                    .resonance = 2.0f};
    const Tone lead{.waveform = Waveform::SQUARE,
                    .envelope = {0.005f, 0.15f, 0.5f, 0.1f},
                    .gain = 0.16f,
                    .filter = FilterKind::LOWPASS,
                    .cutoff = 2200.0f};
    const std::array<int, 4> roots{45, 41, 48, 43};
    // One pass per beat: the kick falls on each beat, the snare on the second and fourth of a bar,
    // the hat halfway between beats.
    for (int beat = 0; beat < 32; ++beat) {
        const auto b = static_cast<float>(beat);
        seq.Hit(b, kick);
        if (beat % 2 == 1) {
            seq.Hit(b, snare);
            seq.Hit(b, snareBody);
        }
        seq.Hit(b + 0.5f, hat);
        // Eight beats to a chord, so beats 0 to 31 give the indexes 0 to 3. A longer loop needs
        // more roots, or this would read past the array.
        const int root = roots[static_cast<std::size_t>(beat / 8)];
        seq.Note(b, 0.4f, root - 12, bass);
        // The off-beat repeats the root except at the end of each bar, where it jumps up a fifth
        // to lead onwards: over A, beat 3.5 plays 40 instead of 33.
        seq.Note(b + 0.5f, 0.4f, root - 12 + (beat % 4 == 3 ? 7 : 0), bass);
    }
    // Start beat, length and note number again, here without a rest: every note begins where the
    // one before ends, and the last closes the loop at beat 32.
    const std::array<std::tuple<float, float, int>, 14> tune{{{0, 1, 69},
                                                              {1, 1, 72},
                                                              {2, 2, 76},
                                                              {4, 1.5f, 74},
                                                              {5.5f, 2.5f, 72},
                                                              {8, 1, 77},
                                                              {9, 1, 76},
                                                              {10, 2, 72},
                                                              {12, 4, 69},
                                                              {16, 2, 76},
                                                              {18, 2, 79},
                                                              {20, 4, 76},
                                                              {24, 2, 74},
                                                              {26, 6, 71}}};
    for (const auto& [beat, length, note] : tune) seq.Note(beat, length, note, lead);
    return seq.Render(std::move(name), kMusicPeak);
}

// A plain function pointer lets the whole table be a constant; the lambdas in it capture nothing
// and so convert to one. The table's size is written out: an entry too many does not compile, but
// one too few would leave a blank entry with a null make.
struct Sound {
    std::string_view key;
    Clip (*make)(std::string name);
};

// The game's moments first, then the plain chimes designer data may name, then the music.
constexpr std::array<Sound, 20> sounds{{
    {SoundBank::kDeploy, &Deploy},
    {SoundBank::kMeleeHit, &MeleeHit},
    {SoundBank::kRangedShot, &RangedShot},
    {SoundBank::kDeath, &Death},
    {SoundBank::kCoin, &Coin},
    {SoundBank::kCastleHit, &CastleHit},
    {SoundBank::kWaveStart, &WaveStart},
    {SoundBank::kSkillOffer, &SkillOffer},
    {SoundBank::kVictory, &Victory},
    {SoundBank::kDefeat, &Defeat},
    {SoundBank::kButtonTap, &ButtonTap},
    {SoundBank::kLevelUp, &LevelUp},
    {SoundBank::kPackOpen, &PackOpen},
    {SoundBank::kMerge, &Merge},
    {"card_purchase",
     [](std::string name) { return AudioClip::Chime(std::move(name), 1318.5f, 0.16f); }},
    {"low_chime",
     [](std::string name) { return AudioClip::Chime(std::move(name), 659.3f, 0.35f); }},
    {"high_ping",
     [](std::string name) { return AudioClip::Chime(std::move(name), 2637.0f, 0.08f); }},
    {"click", [](std::string name) { return AudioClip::Click(std::move(name)); }},
    {SoundBank::kHomeMusic, &HomeMusic},
    {SoundBank::kBattleMusic, &BattleMusic},
}};

// Copied out of the table at compile time, so the two cannot drift apart. The array lives as long
// as the program, which lets the functions below return spans into it.
constexpr std::array<std::string_view, sounds.size()> keys = [] {
    std::array<std::string_view, sounds.size()> out{};
    for (std::size_t i = 0; i < sounds.size(); ++i) out[i] = sounds[i].key;
    return out;
}();

// The music comes last, so the effects and the loops are the two ends of one list.
constexpr std::size_t kMusicCount = 2;
// Stops the build if an entry is added behind the music, which would otherwise turn up among the
// music keys and push a loop in among the effects.
static_assert(keys[keys.size() - 2] == SoundBank::kHomeMusic &&
              keys[keys.size() - 1] == SoundBank::kBattleMusic);

// Created on the first call, so it is ready whenever another static object first plays a sound.
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::uint64_t, std::less<>>& Counts() {
    static std::map<std::string, std::uint64_t, std::less<>> counts;
    return counts;
}

// Does not check the key: any name passed in gets an entry, so callers turn unknown keys away
// first. The string is built only on a key's first play.
void Count(std::string_view key) {
    auto& counts = Counts();
    auto it = counts.find(key);
    if (it == counts.end()) it = counts.emplace(std::string(key), 0).first;
    ++it->second;
}

}  // namespace

std::span<const std::string_view> SoundBank::Keys() { return keys; }

std::span<const std::string_view> SoundBank::MusicKeys() {
    return std::span(keys).last(kMusicCount);
}

std::span<const std::string_view> SoundBank::EffectKeys() {
    return std::span(keys).first(keys.size() - kMusicCount);
}

// False both for the music and for a key the bank does not have; Has tells those two apart.
bool SoundBank::IsEffect(std::string_view key) {
    for (std::string_view known : EffectKeys()) {
        if (known == key) return true;
    }
    return false;
}

bool SoundBank::Has(std::string_view key) {
    for (std::string_view known : keys) {
        if (known == key) return true;
    }
    return false;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view key) {
    // The map's keys are views, so they must come from the table, whose literals last for the
    // whole run. Storing the caller's view instead would leave it dangling once the caller's
    // string is gone.
    static std::map<std::string_view, std::shared_ptr<const AudioClip>> made;
    for (const Sound& sound : sounds) {
        if (sound.key != key) continue;
        // Adds an empty pointer on the first request and fills it right away; later requests
        // return that same clip. It is shared as const, because a change would be heard by every
        // holder.
        auto& clip = made[sound.key];
        if (!clip) clip = sound.make(std::string(sound.key));
        return clip;
    }
    return nullptr;
}

// The clip is not put in Find's map, so the caller may alter it without touching the shared one.
std::shared_ptr<AudioClip> SoundBank::Make(std::string_view key) {
    for (const Sound& sound : sounds) {
        if (sound.key == key) return sound.make(std::string(sound.key));
    }
    return nullptr;
}

void SoundBank::Play(std::string_view key) {
    // Nobody hears an effect without a device, so its clip is not made for it (a run of
    // headless battles would synthesize every sound just to count it); the play still counts.
    if (!platform::Audio::IsOpen()) {
        // Turns unknown keys away before Count, which would otherwise start an entry for them.
        if (!Has(key)) return;
        Count(key);
        platform::Audio::Play(nullptr);
        return;
    }
    // The other overload does the counting here, and it also drops the null that Find returns for
    // an unknown key.
    Play(Find(key));
}

void SoundBank::Play(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // Counts under the clip's name, which for the bank's clips is the key they were made with, so
    // both ways of playing add to the same count. It has to come before the move below, which
    // empties the pointer.
    Count(clip->name());
    platform::Audio::Play(std::move(clip));
}

void SoundBank::PlayMusic(std::string_view key) {
    if (!Has(key)) return;
    Count(key);
    // A loop takes a while to make, and nobody hears it without a device.
    if (platform::Audio::IsOpen()) platform::Audio::PlayMusic(Find(key));
}

// Uses find rather than the index operator, so asking about a key that was never played returns 0
// without adding it.
std::uint64_t SoundBank::PlayCount(std::string_view key) {
    auto it = Counts().find(key);
    return it == Counts().end() ? 0 : it->second;
}

// The returned clips are dropped on purpose: Find's own map keeps them. A second call finds them
// all there and makes nothing.
void SoundBank::Prepare() {
    for (std::string_view key : keys) Find(key);
}

}  // namespace game
