// JSON text read within the nesting limit and values quoted within bounds: the limit is exact,
// brackets inside strings do not count, a refusal names its line, and a quote of a value of
// any size or depth stays a few dozen bytes.
#include "platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace platform {
namespace {

using nlohmann::json;

// Wraps `inside` in `levels` containers of one kind. An empty array is valid but an object member
// needs a value, so two levels give `[[]]` or `{"a":{"a":1}}`. `inside` is pasted as it stands and
// must be JSON text itself.
std::string Nested(int levels, char open, const std::string& inside = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open == '[' ? "[" : "{\"a\":";
    text += inside.empty() ? (open == '[' ? "" : "1") : inside;
    for (int i = 0; i < levels; ++i) text += open == '[' ? ']' : '}';
    return text;
}

TEST(JsonText, ReadsTheLimitsDepthAndRefusesOneMore) {
    for (char open : {'[', '{'}) {
        SCOPED_TRACE(open);
        EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth, open)).ok());
        // One level over shows that the limit is exact; 100000 shows that far deeper text is
        // refused in the same way.
        for (int levels : {JsonText::kMaxDepth + 1, 100000}) {
            const auto parsed = JsonText::Parse(Nested(levels, open));
            EXPECT_EQ(parsed.failure, JsonText::Failure::TOO_DEEP);
            EXPECT_TRUE(parsed.value.is_discarded());
            EXPECT_EQ(parsed.Described(), "nested deeper than 256 levels at line 1");
        }
    }
}

TEST(JsonText, CountsOnlyBracketsOutsideStringsAndNamesTheLine) {
    // Brackets and escaped quotes in strings are text, not nesting.
    const std::string noise = R"("[[{{\"[[[")";
    // The noise is one whole JSON string. 255 arrays inside one object make 256 levels, the most
    // allowed, so counting a single bracket of the noise would refuse the text.
    const std::string deepest = Nested(JsonText::kMaxDepth - 1, '[', noise);
    EXPECT_TRUE(JsonText::Parse("{\"k\":" + deepest + "}").ok());

    const std::string text =
        "{\n\"s\": \"[[[[\",\n\"deep\":\n" + Nested(JsonText::kMaxDepth, '[', noise) + "\n}";
    const auto parsed = JsonText::Parse(text);
    EXPECT_EQ(parsed.failure, JsonText::Failure::TOO_DEEP);
    EXPECT_EQ(parsed.line, 4u);
}

TEST(JsonText, SaysWhatKeepsOtherTextFromReading) {
    // 1e999 is well-formed JSON but larger than a double can hold, so it has a failure of its own,
    // apart from SYNTAX.
    const auto overflow = JsonText::Parse(R"({"n":1e999})");
    EXPECT_EQ(overflow.failure, JsonText::Failure::NUMBER_OUT_OF_RANGE);
    EXPECT_EQ(overflow.reason, "number overflow parsing '1e999'");

    const auto torn = JsonText::Parse("{\n\"n\":");
    EXPECT_EQ(torn.failure, JsonText::Failure::SYNTAX);
    // `rfind(text, 0) == 0` asks whether the reason starts with the text; the rest is the
    // library's wording and is left open.
    EXPECT_EQ(torn.reason.rfind("parse error at line 2", 0), 0u) << torn.reason;
    EXPECT_EQ(torn.line, 2u);

    // The token a message quotes is cut short.
    const auto longNumber = JsonText::Parse("1e" + std::string(100000, '9'));
    EXPECT_EQ(longNumber.failure, JsonText::Failure::NUMBER_OUT_OF_RANGE);
    // The number is 100002 characters long, so a reason that quoted it in full would be far over
    // this bound.
    EXPECT_LT(longNumber.reason.size(), 210u);
}

TEST(JsonText, SeesEveryEventOfTheParse) {
    int starts = 0;
    int values = 0;
    const auto parsed = JsonText::Parse<json>(R"({"a":[1,2,{"b":true}]})",
                                              [&](json::parse_event_t event, const json&) {
                                                  if (event == json::parse_event_t::object_start ||
                                                      event == json::parse_event_t::array_start)
                                                      ++starts;
                                                  if (event == json::parse_event_t::value) ++values;
                                              });
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value["a"][2]["b"], true);
    // The outer object, the array and the object inside it.
    EXPECT_EQ(starts, 3);
    // The library counts a finished container as a value of its parent too.
    EXPECT_GE(values, 3);
}

// Builds from the inside out in a loop: 1 gives `[]`, 3 gives `[[[]]]`. The move keeps each turn
// from copying the whole nest made so far.
json DeepArray(int levels) {
    json value = json::array();
    for (int i = 1; i < levels; ++i) value = json::array({std::move(value)});
    return value;
}

TEST(JsonText, AQuoteIsShortWhateverTheValue) {
    json wide = json::array();
    for (int i = 0; i < 1000000; ++i) wide.push_back(i);
    json longKey = json::object();
    longKey[std::string(100000, 'k')] = 1;
    struct Case {
        const char* tag;
        json value;
        std::string starts;
    };
    const Case cases[] = {
        {"DeepArray", DeepArray(100000), "[[[[[...]]]]]"},
        {"WideArray", wide, "[0,1,2,3,4,5,6,7,8,9,10,11,12,"},
        {"LongString", std::string(1 << 20, 'a'), "\"aaaaaaaaaa"},
        {"LongKey", longKey, "{\"kkkkkkkkkk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string quoted = JsonText::Quote(c.value);
        // The 3 is the "..." after a cut.
        EXPECT_LE(quoted.size(), JsonText::kQuotedBytes + 3);
        // The expected start is cut to the quote's own limit, so a `starts` longer than that still
        // compares.
        EXPECT_EQ(quoted.rfind(c.starts.substr(0, JsonText::kQuotedBytes), 0), 0u) << quoted;
    }
    // A cut never splits a character.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    // Two values, so that the cut meets both alignments. The two-byte characters start at byte 1
    // in the plain string and at byte 6 after `["a","`. A cut at an even byte would split one in
    // the first, a cut at an odd byte one in the second.
    for (const json& value : {json(accents), json::array({"a", accents})}) {
        const std::string quoted = JsonText::Quote(value);
        EXPECT_LE(quoted.size(), JsonText::kQuotedBytes + 3);
        EXPECT_EQ(FirstBadUtf8Byte(quoted), std::string::npos) << quoted;
    }
}

TEST(JsonText, ACutKeepsShortTextAndWholeCharacters) {
    EXPECT_EQ(JsonText::Cut("Card"), "Card");
    EXPECT_EQ(JsonText::Cut(std::string(61, 'x')), std::string(60, 'x') + "...");
    // "é" is two bytes; the cut falls inside the 30th.
    std::string accents;
    for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
    const std::string cut = JsonText::Cut("x" + accents);
    // The 30th "é" takes bytes 59 and 60, counted from 0, so a cut at 60 would keep half of it.
    // The cut steps back to 59 bytes: the x and 29 whole characters.
    EXPECT_EQ(cut, "x" + accents.substr(0, 58) + "...");
}

TEST(JsonText, ASmallValueIsQuotedWhole) {
    EXPECT_EQ(JsonText::Quote(json::parse(R"({"a":[1,2.5,"x",null,true]})")),
              R"({"a":[1,2.5,"x",null,true]})");
    EXPECT_EQ(JsonText::Quote(json::parse("[[[[1]]]]")), "[[[[1]]]]");
    // Four levels are shown whole; the contents of a fifth become "...", for arrays and objects
    // alike. An empty container at that level has nothing to leave out and stays `[]`.
    EXPECT_EQ(JsonText::Quote(json::parse("[[[[[1]]]]]")), "[[[[[...]]]]]");
    EXPECT_EQ(JsonText::Quote(json::parse(R"([[[[{"a":1}]]]])")), "[[[[{...}]]]]");
    EXPECT_EQ(JsonText::Quote(json::parse("[[[[[]]]]]")), "[[[[[]]]]]");
}

}  // namespace
}  // namespace platform
