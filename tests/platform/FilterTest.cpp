/*
 * Feeds generated waves through a filter sample by sample and measures what comes out. Sines well
 * inside and well outside the passed band show that each kind keeps and cuts the right side, and a
 * noise sweep shows that a resonant filter does not blow up. Both the filter and the oscillator
 * keep state between samples, so each measurement starts with new ones.
 */
#include "platform/Filter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Oscillator.h"

using platform::Filter;
using platform::FilterKind;
using platform::Oscillator;
using platform::Waveform;

namespace {

// The peak of a sine of `frequency` after the filter, once it has settled.
float PeakThrough(FilterKind kind, float cutoff, float frequency) {
    Filter filter(kind);
    Oscillator osc(Waveform::SINE);
    float peak = 0.0f;
    // Runs half a second of samples but takes the peak from the second half only, since the
    // filter's start-up swing would distort it.
    for (int i = 0; i < 44100 / 2; ++i) {
        const float out = filter.Process(osc.Next(frequency), cutoff);
        if (i > 44100 / 4) peak = std::max(peak, std::abs(out));
    }
    return peak;
}

TEST(Filter, PassesItsBandAndCutsTheOther) {
    struct Case {
        const char* name;
        FilterKind kind;
        float passed, cut;
    };
    for (const Case& c : {Case{"low-pass", FilterKind::LOWPASS, 100.0f, 10000.0f},
                          Case{"high-pass", FilterKind::HIGHPASS, 10000.0f, 100.0f},
                          Case{"none", FilterKind::NONE, 100.0f, 100.0f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PeakThrough(c.kind, 1000.0f, c.passed), 1.0f, 0.05f);
        // Without filtering nothing is cut, so that case has only a passed frequency.
        if (c.kind != FilterKind::NONE) {
            EXPECT_LT(PeakThrough(c.kind, 1000.0f, c.cut), 0.05f);
        }
    }
    EXPECT_NEAR(PeakThrough(FilterKind::BANDPASS, 1000.0f, 1000.0f), 1.0f, 0.05f);
    EXPECT_LT(PeakThrough(FilterKind::BANDPASS, 1000.0f, 20000.0f), 0.1f);
}

// The cutoff starts at 5 and grows by 0.03 % per sample. It passes half the sample rate, 22050,
// after about 28000 of the 44100 samples, so the rest of the run checks cutoffs the filter cannot
// represent.
TEST(Filter, AResonantSweepOverTheWholeRangeStaysBounded) {
    for (FilterKind kind : {FilterKind::LOWPASS, FilterKind::HIGHPASS, FilterKind::BANDPASS}) {
        Filter filter(kind, 8.0f);
        Oscillator noise(Waveform::NOISE, 3);
        float cutoff = 5.0f;
        for (int i = 0; i < 44100; ++i) {
            const float out = filter.Process(noise.Next(0.0f), cutoff);
            ASSERT_TRUE(std::isfinite(out)) << i;
            ASSERT_LT(std::abs(out), 50.0f) << i;
            cutoff *= 1.0003f;  // past the top of the range by the end
        }
    }
}

}  // namespace
