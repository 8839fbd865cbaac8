/*
 * Samples a note's loudness curve over time and checks its shape. An envelope holds attack, decay,
 * sustain level and release in that order, and At takes the time since the note began together
 * with how long it was held. The first test walks several envelopes at audio rate; the second pins
 * down the held level.
 */
#include "platform/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Envelope;

namespace {

struct Case {
    const char* name;
    Envelope envelope;
    float held;
};

const Case kCases[] = {
    {"pluck", {0.002f, 0.1f, 0.0f, 0.05f}, 0.05f},
    {"pad", {0.4f, 0.5f, 0.6f, 0.8f}, 3.0f},
    {"let go during the attack", {0.2f, 0.1f, 0.5f, 0.1f}, 0.05f},
    {"no release", {0.01f, 0.05f, 0.7f, 0.0f}, 0.2f},
};

TEST(Envelope, RisesFromSilenceStaysInRangeHasNoJumpsAndEndsAtZero) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Envelope& e = c.envelope;
        EXPECT_EQ(e.At(0.0f, c.held), 0.0f);
        EXPECT_EQ(e.At(-1.0f, c.held), 0.0f);
        // A note let go during the attack never reaches full level: the third case is held 0.05 s
        // of a 0.2 s rise.
        if (c.held > e.attack) {
            EXPECT_NEAR(e.At(e.attack, c.held), 1.0f, 1e-4f);
        }
        const float end = e.Length(c.held);
        EXPECT_EQ(e.At(end, c.held), 0.0f);
        EXPECT_EQ(e.At(end + 1.0f, c.held), 0.0f);
        const float step = 1.0f / 44100.0f;
        float previous = 0.0f;
        for (float t = 0.0f; t < end; t += step) {
            const float level = e.At(t, c.held);
            ASSERT_GE(level, 0.0f) << t;
            ASSERT_LE(level, 1.0f) << t;
            // Only a note without a release may stop at once.
            if (e.release > 0.0f) {
                // The shortest attack, 0.002 s, spans about 88 samples, so an even rise moves
                // about 0.011 per sample and stays below this limit.
                ASSERT_LT(std::abs(level - previous), 0.02f) << t;
            }
            previous = level;
        }
    }
}

// Attack and decay are over after 0.11 s. At exactly 1 s the level is still the sustain; 1.1 s is
// halfway through the release.
TEST(Envelope, HoldsTheSustainLevelUntilLetGo) {
    const Envelope e{0.01f, 0.1f, 0.6f, 0.2f};
    EXPECT_NEAR(e.At(0.5f, 1.0f), 0.6f, 1e-6f);
    EXPECT_NEAR(e.At(1.0f, 1.0f), 0.6f, 1e-6f);
    EXPECT_LT(e.At(1.1f, 1.0f), 0.6f);
}

}  // namespace
