/*
 * Pins down the exact text that numbers and times turn into, with tables of value and expected
 * string. The edge cases matter most: halves, negative zero, values at the limits of precision,
 * and input that is not finite.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

struct Case {
    double value;
    const char* text;
};

TEST(FormatTest, F0RoundsHalfAwayFromZero) {
    const Case cases[] = {
        {0, "0"},
        {2.5, "3"},
        {-2.5, "-3"},
        {37.5, "38"},
        {0.49, "0"},
        {0.5, "1"},
        {-0.5, "-1"},
        {-0.49, "0"},
        {-0.0, "0"},
        {1.4999, "1"},
        {0.49999999999999994, "0"},
        {1234567.5, "1234568"},
        {-1e-300, "0"},
        {55, "55"},
        {9007199254740993.0, "9007199254740992"},
        {12.5f, "13"},
        {2.4999998f, "2"},  // currency amounts are floats
    };
    for (const auto& c : cases) EXPECT_EQ(FormatF0(c.value), c.text) << c.value;
}

// Floats are written with the digits that identify them as floats: 0.1f gives "0.1", not the
// longer expansion it has as a double.
TEST(FormatTest, NumbersStandAsTheyAreWithoutExponents) {
    const std::pair<float, const char*> cases[] = {
        {100.0f, "100"},     {12.5f, "12.5"},    {0.1f, "0.1"},
        {-0.0f, "0"},        {0.0f, "0"},        {1e6f, "1000000"},
        {-37.25f, "-37.25"}, {1e-5f, "0.00001"}, {16777216.0f, "16777216"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(FormatTest, F0NonFinite) {
    EXPECT_EQ(FormatF0(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatF0(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatF0(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// Seconds are cut off, not rounded, so 59.999 stays "00:59". Whole hours are dropped: 3675 leaves
// 75 s, hence "01:15", and a day plus 61 s gives "01:01". Negative and non-finite times show as
// zero.
TEST(FormatTest, MinutesSeconds) {
    const Case cases[] = {
        {0, "00:00"},
        {0.99, "00:00"},
        {7.5, "00:07"},
        {59.999, "00:59"},
        {60, "01:00"},
        {75.6, "01:15"},
        {600, "10:00"},
        {3599.9, "59:59"},
        {3600, "00:00"},
        {3675, "01:15"},
        {86400 + 61, "01:01"},
        {-0.5, "00:00"},
        {-75, "00:00"},
        {std::nan(""), "00:00"},
        {std::numeric_limits<double>::infinity(), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMinutesSeconds(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace platform
