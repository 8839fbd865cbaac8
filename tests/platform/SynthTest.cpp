/*
 * Checks Synth, which mixes tones into a sample buffer and turns it into a 16-bit clip, and
 * Sequencer, which places notes by beat and renders them as a loop. Pluck supplies the tone for
 * the Synth tests, and Loudest reads the peak of a finished clip, which should match the level
 * passed to ToClip or Render.
 */
#include "platform/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Sequencer.h"

using platform::Sequencer;
using platform::Synth;
using platform::Waveform;

namespace {

int Loudest(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

Synth::Tone Pluck(float hz) {
    return {.waveform = Waveform::SAW,
            .frequency = hz,
            .glide = 0.5f,
            .held = 0.05f,
            .envelope = {0.002f, 0.05f, 0.3f, 0.05f},
            .filter = platform::FilterKind::LOWPASS,
            .cutoff = 3000.0f,
            .vibratoRate = 5.0f,
            .vibratoDepth = 0.2f};
}

TEST(Synth, MakesTheSameClipFromTheSameTonesScaledToThePeakAskedFor) {
    auto make = [] {
        Synth s(0.3f);
        s.Add(Pluck(440.0f), 0.0f);
        s.Add({.waveform = Waveform::NOISE,
               .held = 0.02f,
               .envelope = {0.001f, 0.02f, 0.0f, 0.01f},
               .seed = 5},
              0.1f);
        return s.ToClip("pluck", 0.5f);
    };
    auto a = make();
    // The noise is seeded, so two clips built from scratch must agree sample for sample.
    EXPECT_EQ(a->samples(), make()->samples());
    EXPECT_NEAR(Loudest(a->samples()), 0.5f * 32767.0f, 1.0f);
    EXPECT_EQ(a->samples().front(), 0);
    EXPECT_EQ(a->samples().back(), 0);
}

TEST(Synth, ASilentBufferMakesASilentClip) {
    auto clip = Synth(0.1f).ToClip("nothing", 0.8f);
    // 0.1 s at 44100 samples a second is 4410 samples. With a peak of 0 there is nothing to scale
    // up to 0.8.
    EXPECT_EQ(clip->samples().size(), 4410u);
    EXPECT_EQ(Loudest(clip->samples()), 0);
}

TEST(Synth, ATailPastTheEndIsCutOffOrWrappedToTheStart) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        Synth s(0.2f, wrap);
        // The tone starts 0.05 s before the end and is held for 0.05 s, so what sounds after the
        // hold falls past the 0.2 s buffer.
        s.Add(Pluck(440.0f), 0.15f);
        const auto& samples = s.samples();
        const float head =
            *std::max_element(samples.begin(), samples.begin() + 2000,
                              [](float a, float b) { return std::abs(a) < std::abs(b); });
        if (wrap) {
            EXPECT_GT(std::abs(head), 0.05f);
        } else {
            EXPECT_EQ(head, 0.0f);
        }
    }
}

TEST(Sequencer, PitchesNotesAndLoopsWithoutASeam) {
    EXPECT_FLOAT_EQ(Sequencer::Frequency(69), 440.0f);
    // Twelve semitones above 69 is one octave, which doubles 440 Hz.
    EXPECT_NEAR(Sequencer::Frequency(81), 880.0f, 1e-3f);
    EXPECT_NEAR(Sequencer::Frequency(60), 261.63f, 0.01f);

    Sequencer seq(120.0f, 8);
    // Eight beats at 120 a minute last 8 * 0.5 = 4 s.
    EXPECT_FLOAT_EQ(seq.Seconds(), 4.0f);
    // A long note on the last beat rings over the loop point.
    Synth::Tone pad{.waveform = Waveform::TRIANGLE, .envelope = {0.01f, 0.2f, 0.7f, 0.5f}};
    seq.Note(0.0f, 1.0f, 60, pad);
    seq.Note(7.0f, 2.0f, 67, pad);
    auto loop = seq.Render("loop", 0.5f);
    const auto& s = loop->samples();
    ASSERT_EQ(s.size(), 4u * 44100u);
    EXPECT_NEAR(Loudest(s), 0.5f * 32767.0f, 1.0f);
    // Played end to start, the step across the seam is no bigger than the steps within.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // A first sample of 0 would mean that the last note's overhang was cut rather than carried
    // round to the start.
    EXPECT_NE(s.front(), 0);
}

}  // namespace
