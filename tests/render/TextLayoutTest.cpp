#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace render {
namespace {

constexpr float GLYPH_WIDTH = 10.0f;
constexpr float LINE_HEIGHT = 20.0f;

float FixedWidth(std::string_view text) { return GLYPH_WIDTH * static_cast<float>(text.size()); }

TextBlock Lay(const std::string& text, TextStyle style, glm::vec2 box) {
    return TextLayout::Layout(RichText::Parse(text, style.color), style, box, LINE_HEIGHT,
                              FixedWidth);
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> lines(block.lineCount);
    for (const TextSegment& segment : block.segments) {
        lines[static_cast<std::size_t>(segment.position.y / LINE_HEIGHT)] += segment.text;
    }
    return lines;
}

struct WrapCase {
    std::string name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksAtSpacesToFit) {
    TextStyle style;
    style.wrap = true;
    EXPECT_EQ(Lines(Lay(GetParam().text, style, {GetParam().width, 100.0f})), GetParam().lines);
}

// A line that fits exactly is not broken: "one two" is 70 in a width of 70. "enormous" is 80 in a
// width of 50 and overflows on its own line rather than being split. In the tagged case "40/100"
// is exactly 60, so the break falls at the space and not at the colour change.
INSTANTIATE_TEST_SUITE_P(
    Table, TextWrapTest,
    ::testing::Values(
        WrapCase{"Fits", "one two", 70.0f, {"one two"}},
        WrapCase{"Breaks", "one two three", 70.0f, {"one two", "three"}},
        WrapCase{"DropsSpacesAtBreak", "one   two", 40.0f, {"one", "two"}},
        WrapCase{"LongWordOwnLine", "a enormous b", 50.0f, {"a", "enormous", "b"}},
        WrapCase{"HardBreak", "a\nb", 500.0f, {"a", "b"}},
        WrapCase{"EmptyLineKept", "a\n\nb", 500.0f, {"a", "", "b"}},
        WrapCase{"TaggedWordStaysWhole", "xx <color=red>40</color>/100", 60.0f, {"xx", "40/100"}}),
    [](const auto& info) { return info.param.name; });

TEST(TextLayoutTest, NoWrapIgnoresWidth) {
    // 13 characters x 10 = 130, far over the box width of 30, yet still one line.
    TextBlock block = Lay("one two three", TextStyle{}, {30.0f, 0.0f});
    EXPECT_EQ(block.lineCount, 1);
    EXPECT_FLOAT_EQ(block.size.x, 130.0f);
}

TEST(TextLayoutTest, AlignsLinesInsideTheBox) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        // The free space is 60 x 40, so the offset is none of it, half of it (30, 20) or the whole
        // of it (60, 40).
        glm::vec2 firstSegment;
    };
    // "abcd" is 40 x 20 in a 100 x 60 box.
    for (const Case& c : {Case{HorizontalAlign::LEFT, VerticalAlign::TOP, {0, 0}},
                          Case{HorizontalAlign::CENTER, VerticalAlign::MIDDLE, {30, 20}},
                          Case{HorizontalAlign::RIGHT, VerticalAlign::BOTTOM, {60, 40}}}) {
        TextStyle style;
        style.horizontal = c.h;
        style.vertical = c.v;
        TextBlock block = Lay("abcd", style, {100.0f, 60.0f});
        ASSERT_EQ(block.segments.size(), 1u);
        EXPECT_EQ(block.segments[0].position, c.firstSegment);
    }
}

TEST(TextLayoutTest, CentresEachLineOnItsOwnWidth) {
    TextStyle style;
    style.horizontal = HorizontalAlign::CENTER;
    // Six characters are 60 wide and start at (100 - 60) / 2 = 20; two are 20 wide and start at
    // 40. The block takes the widest line and both heights, 60 x 40.
    TextBlock block = Lay("abcdef\nab", style, {100.0f, 0.0f});
    ASSERT_EQ(block.segments.size(), 2u);
    EXPECT_FLOAT_EQ(block.segments[0].position.x, 20.0f);
    EXPECT_FLOAT_EQ(block.segments[1].position.x, 40.0f);
    EXPECT_EQ(block.size, glm::vec2(60.0f, 40.0f));
}

TEST(TextLayoutTest, ColouredSegmentsFollowEachOther) {
    TextBlock block = Lay("<color=red>40</color>/100", TextStyle{}, {0.0f, 0.0f});
    ASSERT_EQ(block.segments.size(), 2u);
    EXPECT_EQ(block.segments[0].text, "40");
    EXPECT_EQ(block.segments[0].color, Color::Hex("#FF0000"));
    EXPECT_EQ(block.segments[1].text, "/100");
    // The second segment starts where "40" ends, 2 x 10 = 20, on the same line.
    EXPECT_FLOAT_EQ(block.segments[1].position.x, 20.0f);
}

TEST(TextLayoutTest, LineSpacingSpreadsLines) {
    TextStyle style;
    // The second line starts at 1.5 x 20 = 30. The last line adds only its own height, so the
    // block is 30 + 20 = 50 high and not 60.
    style.lineSpacing = 1.5f;
    TextBlock block = Lay("a\nb", style, {0.0f, 0.0f});
    ASSERT_EQ(block.segments.size(), 2u);
    EXPECT_FLOAT_EQ(block.segments[1].position.y, 30.0f);
    EXPECT_FLOAT_EQ(block.size.y, 50.0f);
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    TextBlock block = Lay("", TextStyle{}, {100.0f, 100.0f});
    EXPECT_EQ(block.lineCount, 0);
    EXPECT_TRUE(block.segments.empty());
    EXPECT_EQ(block.size, glm::vec2(0.0f));
}

}  // namespace
}  // namespace render
