/*
 * Checks how styled runs of text are broken into lines and placed in a box, without any real font.
 * `Lay` hands the layout a made-up measure in which widths and heights follow from the text's
 * length and size alone, so the expected positions can be worked out by hand. The tests then look
 * at the pieces that come back: their text, style and place, the number of lines and the size of
 * the block.
 */
#include "render/LabelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render {
namespace {

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};

// Every character is half the size wide; a line is 1.25 sizes tall.
LabelBlock Lay(const std::vector<LabelRun>& runs, glm::vec2 box, bool wrap,
               HorizontalAlign h = HorizontalAlign::LEFT, VerticalAlign v = VerticalAlign::TOP) {
    // "abc" at size 20 is 3 * 20 * 0.5 = 30 wide. Bold is ignored, so it never shifts an expected
    // position.
    auto measure = [](std::string_view text, float size, bool) {
        return static_cast<float>(text.size()) * size * 0.5f;
    };
    auto lineHeight = [](float size, bool) { return size * 1.25f; };
    return LabelLayout::Layout(runs, box, h, v, wrap, measure, lineHeight);
}

std::vector<std::string> Texts(const LabelBlock& block) {
    std::vector<std::string> out;
    for (const LabelPiece& p : block.pieces) out.push_back(p.text);
    return out;
}

TEST(LabelLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
    const struct {
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> pieces;
        int lines;
    } cases[] = {
        {"one two three", 1000, true, {"one two three"}, 1},
        {"one two three", 70, true, {"one two", "three"}, 2},
        {"one two three", 70, false, {"one two three"}, 1},
        {"one\ntwo", 1000, true, {"one", "two"}, 2},
        {"averyveryverylongword x", 20, true, {"averyveryverylongword", "x"}, 2},
        {"a  \n  b", 1000, false, {"a", "  b"}, 2},
    };
    // At size 20 a character is 10 wide. "one two" is exactly 70 and still fits a width of 70, so
    // the space after it must not count. A word of 210 in a width of 20 is left whole and sticks
    // out. Spaces before a newline are dropped, those after it kept.
    for (const auto& c : cases) {
        LabelBlock block = Lay({{c.text, WHITE, 20, false}}, {c.width, 100}, c.wrap);
        EXPECT_EQ(Texts(block), c.pieces) << c.text;
        EXPECT_EQ(block.lineCount, c.lines) << c.text;
    }
}

TEST(LabelLayoutTest, AlignsLinesAndTheBlockInTheBox) {
    const struct {
        HorizontalAlign h;
        VerticalAlign v;
        glm::vec2 position;
    } cases[] = {{HorizontalAlign::LEFT, VerticalAlign::TOP, {0, 0}},
                 {HorizontalAlign::CENTER, VerticalAlign::MIDDLE, {35, 37.5f}},
                 {HorizontalAlign::RIGHT, VerticalAlign::BOTTOM, {70, 75}}};
    // The room left over is 70 across and 75 down: none of it goes before the text at left and
    // top, half (35 and 37.5) in the middle, all of it at right and bottom.
    for (const auto& c : cases) {
        // "abc" at size 20: 30 wide, 25 tall, in a 100 x 100 box.
        LabelBlock block = Lay({{"abc", WHITE, 20, false}}, {100, 100}, true, c.h, c.v);
        ASSERT_EQ(block.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(block.pieces[0].position.x, c.position.x);
        EXPECT_FLOAT_EQ(block.pieces[0].position.y, c.position.y);
    }
}

TEST(LabelLayoutTest, RunsKeepTheirStyleAndShareABottomLine) {
    LabelBlock block =
        Lay({{"Wave ", WHITE, 20, false}, {"1", RED, 40, true}, {"/3", WHITE, 20, false}},
            {1000, 100}, true);
    ASSERT_EQ(block.pieces.size(), 3u);
    EXPECT_EQ(block.pieces[1].color, RED);
    EXPECT_TRUE(block.pieces[1].bold);
    // "Wave " takes 5 * 10 = 50, its trailing space included; the "1" at size 40 adds 20, so "/3"
    // starts at 70.
    EXPECT_FLOAT_EQ(block.pieces[1].position.x, 50.0f);
    EXPECT_FLOAT_EQ(block.pieces[2].position.x, 70.0f);
    // The line is as tall as its biggest piece; smaller pieces sit on its bottom.
    EXPECT_FLOAT_EQ(block.size.y, 50.0f);
    // The small piece is 25 tall in a line of 50, so it has to start 25 lower than the big one.
    EXPECT_FLOAT_EQ(block.pieces[0].position.y + 25.0f, block.pieces[1].position.y + 50.0f);
}

}  // namespace
}  // namespace render
