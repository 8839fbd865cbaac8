/*
 * Checks the preference text format against the JSON library and against its own reader. Entries
 * are written, compared with text the library builds, then read back, and hand-made texts probe
 * which damage costs one entry and which the whole file. Write reports what it leaves out through
 * the vector passed in, while Read returns its problems beside the entries.
 */
#include "platform/PreferenceFile.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

TEST(PreferenceFile, WritesWhatTheJsonLibraryWritesAndReadsItBack) {
    std::string everyByte;
    // Covers 0x01 to 0x7F, so the control characters, the quote and the backslash all need
    // escapes; bytes from 0x80 up would not be UTF-8 on their own.
    for (int c = 1; c < 0x80; ++c) everyByte += static_cast<char>(c);
    const PreferenceFile::Entries entries = {
        {"bytes", everyByte},
        {"text", std::string("ü – 🐉 \"quoted\" back\\slash")},
        {"empty", std::string()},
        {"key \"with\"\n escapes", 7},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"gems", 37.5f},
        {"tenth", 0.1f},
    };
    std::vector<PreferenceFile::Problem> skipped;
    const std::string text = PreferenceFile::Write(entries, skipped);
    EXPECT_TRUE(skipped.empty());

    // The library sorts object keys, so the text comparison below pins Write to key order too.
    json body = json::object();
    for (const auto& [key, entry] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&entry)) body[key] = {{"int", *i}};
        if (const auto* f = std::get_if<float>(&entry))
            body[key] = {{"float", PreferenceFile::FloatValue(*f)}};
        if (const auto* s = std::get_if<std::string>(&entry)) body[key] = {{"string", *s}};
    }
    EXPECT_EQ(text, "{\"version\":1,\"entries\":" + body.dump() + "}");

    PreferenceFile::Contents back = PreferenceFile::Read(text);
    EXPECT_TRUE(back.readable);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.entries, entries);
}

TEST(PreferenceFile, WhatJsonCannotHoldIsLeftOutAndNamed) {
    const PreferenceFile::Entries entries = {
        {"good", 1},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"text", std::string("a\xff")},
        {"ke\xc3y", 2},
    };
    std::vector<PreferenceFile::Problem> skipped;
    EXPECT_EQ(PreferenceFile::Write(entries, skipped),
              R"({"version":1,"entries":{"good":{"int":1}}})");
    // Problems come in key order, not in the order listed above: infinity, the broken key, nan,
    // text. Index 3 is therefore the text entry.
    ASSERT_EQ(skipped.size(), 4u);
    EXPECT_EQ(skipped[0].key, "infinity");
    EXPECT_EQ(skipped[1].key, "ke\\xC3y");
    EXPECT_EQ(skipped[1].what, "has a key that is not UTF-8");
    EXPECT_EQ(skipped[3].what, "holds text that is not UTF-8");
}

TEST(PreferenceFile, OnlyABrokenFrameMakesTheFileUnreadable) {
    struct Case {
        std::string text;
        bool readable;
        std::size_t entries, problems;
    };
    // The value 1e999 costs its own entry, and the "]}" inside a string closes nothing, so b
    // survives: one entry, one problem. Of two entries named a the later one counts even when it
    // is bad, which leaves none. A missing or extra brace, an unclosed string or a version of 1.0
    // makes the whole text unreadable.
    const Case cases[] = {
        {R"({"version":1,"entries":{}})", true, 0, 0},
        {"\xEF\xBB\xBF{ \"version\" : 1 ,\n\"entries\" : { \"a\" : { \"int\" : 1 } } }\n", true, 1,
         0},
        {R"({"other":[1,{"x":"}"}],"version":1,"entries":{"a":{"int":1}}})", true, 1, 0},
        {R"({"version":1,"entries":{"a":{"int":1e999},"b":{"string":"]}"}}})", true, 1, 1},
        {R"({"version":1,"entries":{"a":{"int":1},"a":{"int":"x"}}})", true, 0, 1},
        {R"({"version":1,"entries":{"a":{"int":1}})", false, 0, 0},
        {R"({"version":1,"entries":{"a":{"int":1}}}})", false, 0, 0},
        {R"({"version":1,"entries":{"a":{"int":"1}}})", false, 0, 0},
        {R"({"version":1,"entries":{"a"})", false, 0, 0},
        {R"({"version":1.0,"entries":{}})", false, 0, 0},
    };
    for (const Case& c : cases) {
        PreferenceFile::Contents contents = PreferenceFile::Read(c.text);
        EXPECT_EQ(contents.readable, c.readable) << c.text;
        EXPECT_EQ(contents.entries.size(), c.entries) << c.text;
        EXPECT_EQ(contents.problems.size(), c.problems) << c.text;
    }
}

}  // namespace
}  // namespace platform
