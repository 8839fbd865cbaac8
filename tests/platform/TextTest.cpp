/*
 * Checks how Text reads a string with rich text tags: PlainText gives what is left once the
 * recognised tags are gone, and Runs gives the pieces between them, each with its colour. Both
 * follow the public text and tag settings as a test changes them.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

using namespace platform;

namespace {

TEST(TextTest, PlainTextStripsRichTextTags) {
    struct Case {
        const char* in;
        const char* plain;
    };
    // An opening tag without its end is still removed, while an end without an opening stays. An
    // unknown colour name keeps both halves of its pair.
    const Case cases[] = {
        {"<color=red>40</color>/100", "40/100"},
        {"<color=white>MAX LEVEL</color>", "MAX LEVEL"},
        {"<color=#00FF00>a</color><color=\"blue\">b</color>", "ab"},
        {"<b>Wave</b> <i>1</i>/<size=40>3</size>", "Wave 1/3"},
        {"<color=red>outer <color=green>inner</color> tail</color>", "outer inner tail"},
        // Not tags: left as the player would see them.
        {"a < b > c", "a < b > c"},
        {"<3 lives", "<3 lives"},
        {"</color>stray", "</color>stray"},
        {"<color=nosuch>x</color>", "<color=nosuch>x</color>"},
        {"unclosed <color=red>rest", "unclosed rest"},
        {"", ""},
    };
    Text t;
    for (const Case& c : cases) {
        t.text = c.in;
        EXPECT_EQ(t.PlainText(), c.plain) << c.in;
    }
    t.richText = false;
    t.text = "<color=red>40</color>";
    EXPECT_EQ(t.PlainText(), "<color=red>40</color>");
}

TEST(TextTest, RunsCarryTheTagColours) {
    Text t;
    t.color = {0, 0, 0, 1};
    t.text = "<color=red>40</color>/<color=#00ff0080>100</color>";
    const std::vector<Text::Run> runs = t.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "40");
    EXPECT_EQ(runs[0].color, glm::vec4(1, 0, 0, 1));
    // The slash lies outside both tags, so it takes the label's own colour.
    EXPECT_EQ(runs[1].text, "/");
    EXPECT_EQ(runs[1].color, t.color);
    EXPECT_EQ(runs[2].text, "100");
    EXPECT_FLOAT_EQ(runs[2].color.y, 1.0f);
    // The last pair of hex digits, 80, is 128 of 255.
    EXPECT_FLOAT_EQ(runs[2].color.w, 128.0f / 255.0f);
}

TEST(TextTest, LabelsLetTapsThroughByDefault) {
    Text t;
    EXPECT_FALSE(t.raycastTarget);
}

}  // namespace
