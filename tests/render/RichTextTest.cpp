/*
 * Checks how text with colour tags is split into runs of one colour, by comparing whole run lists.
 * A table feeds markup and its expected runs through one parameterised test, and two plain tests
 * cover base alpha and tag stripping. The table pins down that unknown or malformed markup stays
 * in the text as visible characters instead of being dropped.
 */
#include "render/RichText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace render {
namespace {

const Color BASE = Color::Hex("#101010");
const Color RED = Color::Hex("#FF0000");
const Color GREEN = Color::Hex("#008000");
const Color BLUE = Color::Hex("#0000FF");

struct TagCase {
    std::string name;
    std::string input;
    std::vector<TextRun> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class RichTextParseTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextParseTest, SplitsIntoColouredRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().input, BASE), GetParam().expected);
}

// The lambda at the end makes the case name part of the test name, so names must be unique and
// hold just letters, digits or underscores. "Nested" shows a closing tag restoring the enclosing
// colour: red, blue, red again, then the base.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParseTest,
    ::testing::Values(
        TagCase{"Plain", "Wave 1/3", {{"Wave 1/3", BASE}}}, TagCase{"Empty", "", {}},
        TagCase{"OnlyTags", "<color=red></color>", {}},
        TagCase{"Named", "<color=red>40</color>/100", {{"40", RED}, {"/100", BASE}}},
        TagCase{"Hex", "a<color=#0000FF>b</color>c", {{"a", BASE}, {"b", BLUE}, {"c", BASE}}},
        TagCase{"HexAlpha", "<color=#FF000080>x</color>", {{"x", RED.WithAlpha(128 / 255.0f)}}},
        TagCase{"Quoted", "<color=\"green\">ok</color>", {{"ok", GREEN}}},
        TagCase{"TagNameCase", "<COLOR=Red>x</Color>", {{"x", RED}}},
        TagCase{"Nested",
                "<color=red>a<color=blue>b</color>c</color>d",
                {{"a", RED}, {"b", BLUE}, {"c", RED}, {"d", BASE}}},
        TagCase{"SameColourMerges", "<color=red>a</color><color=red>b</color>", {{"ab", RED}}},
        TagCase{"UnclosedRunsToEnd", "x<color=red>y", {{"x", BASE}, {"y", RED}}},
        TagCase{"UnknownTagIsText", "<u>under</u>", {{"<u>under</u>", BASE}}},
        TagCase{"UnknownColourIsText",
                "<color=reddish>x</color>",
                {{"<color=reddish>x</color>", BASE}}},
        TagCase{"BadHexIsText", "<color=#12>x", {{"<color=#12>x", BASE}}},
        TagCase{"MissingBracketIsText", "<color=red x", {{"<color=red x", BASE}}},
        TagCase{"StrayCloseIsText", "a</color>b", {{"a</color>b", BASE}}},
        TagCase{
            "ExtraCloseIsText", "<color=red>a</color></color>", {{"a", RED}, {"</color>", BASE}}},
        TagCase{"LessThanSign", "1 < 2", {{"1 < 2", BASE}}},
        TagCase{"TagAfterLiteralBracket", "<<color=red>x</color>", {{"<", BASE}, {"x", RED}}}),
    [](const auto& info) { return info.param.name; });

// A tag's alpha is multiplied by the base alpha and does not replace it: 0.5 * 128 / 255 is about
// 0.251.
TEST(RichTextTest, BaseAlphaFadesTaggedRuns) {
    std::vector<TextRun> runs =
        RichText::Parse("a<color=#FF000080>b</color>", BASE.WithAlpha(0.5f));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f * 128 / 255.0f);
}

TEST(RichTextTest, StripKeepsOnlyVisibleText) {
    EXPECT_EQ(RichText::Strip("<color=red>40</color>/100 <u>"), "40/100 <u>");
}

}  // namespace
}  // namespace render
