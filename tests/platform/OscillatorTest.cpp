/*
 * Draws samples from an Oscillator one Next() call at a time and checks each periodic waveform's
 * range, mean and frequency, and the repeatability of seeded noise.
 */
#include "platform/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/AudioClip.h"

using platform::Oscillator;
using platform::Waveform;

namespace {

// Takes the oscillator by value, so the caller's own does not advance and the samples start from
// the state passed in.
std::vector<float> Samples(Oscillator osc, float frequency, int count) {
    std::vector<float> out(static_cast<std::size_t>(count));
    for (float& s : out) s = osc.Next(frequency);
    return out;
}

TEST(Oscillator, EveryWaveHasItsFrequencyNoOffsetAndStaysInRange) {
    struct Case {
        const char* name;
        Waveform waveform;
    };
    for (const Case c : {Case{"sine", Waveform::SINE}, Case{"triangle", Waveform::TRIANGLE},
                         Case{"square", Waveform::SQUARE}, Case{"saw", Waveform::SAW}}) {
        SCOPED_TRACE(c.name);
        // One second at 441 Hz: exactly 441 cycles.
        const std::vector<float> s =
            Samples(Oscillator(c.waveform), 441.0f, platform::AudioClip::kSampleRate);
        double sum = 0.0;
        int upward = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_LE(std::abs(s[i]), 1.1f) << i;
            sum += s[i];
            // Counts the changes from negative to non-negative, one per cycle. The total may be
            // off by up to 2, since a crossing can fall on either end of the second.
            if (i > 0 && s[i - 1] < 0.0f && s[i] >= 0.0f) ++upward;
        }
        EXPECT_NEAR(sum / static_cast<double>(s.size()), 0.0, 0.01);
        EXPECT_NEAR(upward, 441, 2);
    }
}

TEST(Oscillator, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
    // The frequency is 0, so the variation comes from the seeded generator and not from a pitch.
    const std::vector<float> a = Samples(Oscillator(Waveform::NOISE, 7), 0.0f, 4096);
    EXPECT_EQ(a, Samples(Oscillator(Waveform::NOISE, 7), 0.0f, 4096));
    EXPECT_NE(a, Samples(Oscillator(Waveform::NOISE, 8), 0.0f, 4096));
    double sum = 0.0;
    for (float v : a) {
        ASSERT_LE(std::abs(v), 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 4096.0, 0.0, 0.05);
    // A seed of 0 would stick at 0 in the generator; it must still make noise.
    EXPECT_NE(Samples(Oscillator(Waveform::NOISE, 0), 0.0f, 16), std::vector<float>(16, -1.0f));
}

}  // namespace
