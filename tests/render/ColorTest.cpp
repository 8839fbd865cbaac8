/*
 * Checks colour parsing, conversion to bytes, shading and contrast. Parse answers bad text with an
 * empty optional, while Hex throws; both are compared through Bytes, which spares the tests a
 * float tolerance.
 */
#include "render/Color.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace render {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

struct ParseCase {
    std::string text;
    // Empty when the text has to be rejected.
    std::optional<Bytes> expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Failures then show the quoted text.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ColorParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ColorParseTest, ParsesHexAndNamesOrRejects) {
    std::optional<Color> parsed = Color::Parse(GetParam().text);
    // An ASSERT, because the dereference of expected below relies on both sides holding a value.
    ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_EQ(parsed->Bytes(), *GetParam().expected) << GetParam().text;
    }
}

// Six digits imply alpha 255 and eight carry their own; other lengths fail. Letter case does not
// matter, and a name must match as a whole, so "reddish" is not red.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorParseTest,
    ::testing::Values(
        ParseCase{"#FF8000", Bytes{255, 128, 0, 255}},
        ParseCase{"#ff8000", Bytes{255, 128, 0, 255}},
        ParseCase{"#00FF0080", Bytes{0, 255, 0, 128}}, ParseCase{"#12345", std::nullopt},
        ParseCase{"#1234567", std::nullopt}, ParseCase{"#GG0000", std::nullopt},
        ParseCase{"FF0000", std::nullopt}, ParseCase{"#", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"red", Bytes{255, 0, 0, 255}},
        ParseCase{"Green", Bytes{0, 128, 0, 255}}, ParseCase{"grey", Bytes{128, 128, 128, 255}},
        ParseCase{"gray", Bytes{128, 128, 128, 255}}, ParseCase{"orange", Bytes{255, 165, 0, 255}},
        ParseCase{"purple", Bytes{128, 0, 128, 255}}, ParseCase{"reddish", std::nullopt}));

TEST(ColorTest, BytesClampAndRound) {
    // Out of range values clamp to 0 and 255; 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ((Color{-0.5f, 2.0f, 0.5f, 1.0f}.Bytes()), (Bytes{0, 255, 128, 255}));
}

TEST(ColorTest, HexLiteralThrowsOnTypo) {
    EXPECT_EQ(Color::Hex("#336699").Bytes(), (Bytes{0x33, 0x66, 0x99, 255}));
    EXPECT_THROW(Color::Hex("#33669"), std::invalid_argument);
}

TEST(ColorTest, ShadedKeepsAlpha) {
    Color shaded = Color{1.0f, 0.5f, 0.2f, 0.4f}.Shaded(0.5f);
    // Halving a float is exact here, so equality needs no tolerance.
    EXPECT_EQ(shaded, (Color{0.5f, 0.25f, 0.1f, 0.4f}));
}

// Figures a reader of accessibility guides would check by hand.
TEST(ColorTest, ContrastRatioMatchesKnownPairs) {
    const struct {
        const char* a;
        const char* b;
        float ratio;
    } cases[] = {
        {"#000000", "#FFFFFF", 21.0f},  // the widest there is
        {"#FFFFFF", "#000000", 21.0f},  // either order
        {"#777777", "#777777", 1.0f},   // a colour on itself
        {"#767676", "#FFFFFF", 4.54f},  // the lightest grey that passes on white
        {"#FF0000", "#FFFFFF", 4.0f},  {"#0000FF", "#FFFFFF", 8.59f},
    };
    for (const auto& c : cases) {
        // Black on white gives (1 + 0.05) / (0 + 0.05) = 21. The tolerance covers the two-decimal
        // figures in the table.
        EXPECT_NEAR(Color::ContrastRatio(Color::Hex(c.a), Color::Hex(c.b)), c.ratio, 0.02f)
            << c.a << " on " << c.b;
    }
    // Alpha plays no part: a label's fade is measured on the pixels it leaves.
    EXPECT_FLOAT_EQ(Color::Hex("#336699").WithAlpha(0.2f).RelativeLuminance(),
                    Color::Hex("#336699").RelativeLuminance());
}

}  // namespace
}  // namespace render
