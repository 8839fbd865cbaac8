/*
 * Checks the seeded generator by replaying known seeds and by sampling many draws. Some tests
 * compare generators built from equal seeds, so a difference in the number of draws shows up as
 * well as a difference in values. The rest sweep edge ranges for bounds and count draws in ten
 * buckets. Seeds are fixed throughout, so a failure repeats on the next run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), other(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 64; ++i) first.push_back(a.NextU64());
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(b.NextU64(), first[i]);
        differs |= other.NextU64() != first[i];
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    EXPECT_EQ(a.NextU64(), first[0]);
}

TEST(RandomTest, SequenceIsPinned) {
    // Recorded runs replay from their seed; these values must never change.
    Random r(1);
    // The four draws share one state, so their order is part of what is pinned. Swapping or adding
    // a draw shifts the values after it.
    const std::uint64_t u = r.NextU64();
    const int i = r.Range(0, 100);
    const float f = r.Range(-6.5f, 6.5f);
    const float v = r.value();
    EXPECT_EQ(u, 12966619160104079557u);
    EXPECT_EQ(i, 52);
    EXPECT_EQ(f, 0x1.ed3f7p-1f);
    EXPECT_EQ(v, 0x1.90b872p-2f);
}

TEST(RandomTest, IntRangeBounds) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1},
                          {5, 6},
                          {-3, 3},
                          {0, 3},
                          {INT_MIN, INT_MAX},
                          {INT_MIN, INT_MIN + 2},
                          {INT_MAX - 1, INT_MAX},
                          {-1, INT_MAX}};
    Random r(7);
    for (const auto& c : cases) {
        int lowest = INT_MAX, highest = INT_MIN;
        for (int n = 0; n < 2000; ++n) {
            const int x = r.Range(c.min, c.max);
            ASSERT_GE(x, c.min) << c.min << ".." << c.max;
            ASSERT_LT(x, c.max) << c.min << ".." << c.max;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // The width is taken in long long because INT_MAX - INT_MIN overflows int. Only ranges of
        // up to three values, such as {0, 3}, must show both ends; 2000 draws make a miss there
        // negligible.
        if (static_cast<long long>(c.max) - c.min <= 3) {
            EXPECT_EQ(lowest, c.min);
            EXPECT_EQ(highest, c.max - 1);
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesMinAndDrawsNothing) {
    // The twin with the same seed shows that neither empty nor reversed bounds advanced the state.
    Random r(3), untouched(3);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(r.NextU64(), untouched.NextU64());
}

TEST(RandomTest, FloatRangeBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{-6.5f, 6.5f},          {27, 30},        {0, 1}, {2, 2},
                          {1e-7f, 1.0000001e-7f}, {-1e30f, 1e30f}, {5, 1}};
    Random r(11);
    for (const auto& c : cases) {
        // {5, 1} passes its bounds reversed, so they are sorted before checking.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int n = 0; n < 5000; ++n) {
            const float x = r.Range(c.min, c.max);
            ASSERT_GE(x, lo) << c.min << ".." << c.max;
            ASSERT_LE(x, hi) << c.min << ".." << c.max;
        }
    }
    for (int n = 0; n < 5000; ++n) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, RoughlyUniform) {
    Random r(2024);
    constexpr int kDraws = 100000;
    std::array<int, 10> ints{}, floats{};
    for (int n = 0; n < kDraws; ++n) {
        ++ints[r.Range(0, 10)];
        // value() may return 1.0, which would give index 10; min keeps it in bucket 9.
        ++floats[std::min(9, static_cast<int>(r.value() * 10))];
    }
    for (int b = 0; b < 10; ++b) {
        // Each bucket expects 10000 draws, give or take 1000.
        EXPECT_NEAR(ints[b], kDraws / 10, kDraws / 100) << "int bucket " << b;
        EXPECT_NEAR(floats[b], kDraws / 10, kDraws / 100) << "float bucket " << b;
    }
}

}  // namespace
}  // namespace platform
