// Reading replay files: what the recorder writes reads back as it was, and a damaged file is
// an error that names its line, never a crash or a replay of something else.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

namespace {

using game::ReplayFile;
using Kind = ReplayFile::Input::Kind;

// Fills the fields of every kind at once, so a test needs to name only the kind and the frame;
// each check then looks at the fields that matter for that kind.
ReplayFile::Input MakeInput(Kind kind, std::int64_t frame) {
    ReplayFile::Input input;
    input.kind = kind;
    input.frame = frame;
    input.name = "Card";
    input.index = 2;
    // Both coordinates are exact in binary floating point, so the read-back test can compare them
    // with plain equality. The damage table also searches for the text 540.25, so changing it here
    // means changing it there.
    input.point = {540.25f, 1700.5f};
    input.key = platform::Key::ESCAPE;
    input.monsterId = 101;
    return input;
}

std::vector<std::string> ValidLines() {
    ReplayFile::Header header;
    // The largest unsigned 64-bit value: a detour through a signed integer or a double would not
    // bring it back intact.
    header.seed = 18446744073709551615ull;
    header.dataHash = 0x0123456789abcdefull;
    header.save = R"({"version":1,"entries":{"gems":{"float":12.5},"LevelIndex":{"int":3}}})";
    game::StateHash::Digest digest;
    // Gives each part a value of its own, so parts that trade places show up: part 3 is 3 * 1000 +
    // 7 = 3007.
    for (std::size_t i = 0; i < digest.parts.size(); ++i) digest.parts[i] = i * 1000 + 7;
    digest.total = 42;
    return {ReplayFile::HeaderLine(header),
            ReplayFile::InputLine(MakeInput(Kind::TAP, 2)),
            ReplayFile::InputLine(MakeInput(Kind::POINTER_MOVE, 5)),
            ReplayFile::InputLine(MakeInput(Kind::POINTER_DOWN, 5)),
            ReplayFile::InputLine(MakeInput(Kind::POINTER_UP, 6)),
            ReplayFile::CheckLine(6, digest),
            ReplayFile::InputLine(MakeInput(Kind::KEY, 7)),
            ReplayFile::InputLine(MakeInput(Kind::DEPLOY, 9)),
            ReplayFile::CheckLine(60, digest),
            ReplayFile::EndLine(60)};
}

// Ends every line with a line break, the last one too; an empty list gives an empty text, which is
// what the "Empty" damage relies on.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + '\n';
    return text;
}

bool Read(const std::string& text, ReplayFile::Contents& out, std::string& error) {
    std::istringstream in(text);
    return ReplayFile::Read(in, out, error);
}

TEST(ReplayFile, WhatIsWrittenReadsBack) {
    ReplayFile::Contents c;
    std::string error;
    ASSERT_TRUE(Read(Joined(ValidLines()), c, error)) << error;
    EXPECT_EQ(c.header.seed, 18446744073709551615ull);
    EXPECT_EQ(c.header.dataHash, 0x0123456789abcdefull);
    // Only a key is looked for, so the test does not pin down how the save's text is laid out.
    EXPECT_NE(c.header.save.find("\"LevelIndex\""), std::string::npos);
    EXPECT_EQ(c.endFrame, 60);
    // Stops the test here if the count is wrong, since the checks below index into the list. Check
    // points and the end line are kept apart from the inputs: ten lines give six inputs and two
    // check points.
    ASSERT_EQ(c.inputs.size(), 6u);
    EXPECT_EQ(c.inputs[0].kind, Kind::TAP);
    EXPECT_EQ(c.inputs[0].name, "Card");
    EXPECT_EQ(c.inputs[0].index, 2);
    EXPECT_EQ(c.inputs[1].kind, Kind::POINTER_MOVE);
    EXPECT_EQ(c.inputs[2].point, glm::vec2(540.25f, 1700.5f));
    EXPECT_EQ(c.inputs[3].kind, Kind::POINTER_UP);
    EXPECT_EQ(c.inputs[4].key, platform::Key::ESCAPE);
    EXPECT_EQ(c.inputs[5].kind, Kind::DEPLOY);
    EXPECT_EQ(c.inputs[5].monsterId, 101);
    // The deployment is the sixth input but stands at index 7 of the file, so its line is 8.
    EXPECT_EQ(c.inputs[5].line, 8);
    ASSERT_EQ(c.checks.size(), 2u);
    EXPECT_EQ(c.checks[0].frame, 6);
    EXPECT_EQ(c.checks[0].digest.total, 42u);
    EXPECT_EQ(c.checks[0].digest.parts[3], 3007u);
}

// A turn of the mouse wheel (it scrolls lists, so a later press lands where it did) comes back
// with its amount, either way.
TEST(ReplayFile, AWheelTurnReadsBack) {
    std::vector<std::string> lines = ValidLines();
    for (float amount : {110.0f, -330.5f}) {
        ReplayFile::Input wheel = MakeInput(Kind::WHEEL, 7);
        wheel.wheel = amount;
        // Both turns go in at index 6, so the second lands ahead of the first: -330.5 comes back
        // as input 4 and 110 as input 5, with the key press pushed to 6. All three share frame 7,
        // which the order rule allows.
        lines.insert(lines.begin() + 6, ReplayFile::InputLine(wheel));
    }
    ReplayFile::Contents c;
    std::string error;
    ASSERT_TRUE(Read(Joined(lines), c, error)) << error;
    ASSERT_EQ(c.inputs.size(), 8u);
    EXPECT_EQ(c.inputs[4].kind, Kind::WHEEL);
    EXPECT_EQ(c.inputs[4].wheel, -330.5f);
    EXPECT_EQ(c.inputs[5].wheel, 110.0f);
    EXPECT_EQ(c.inputs[5].frame, 7);
}

// The first `from` in `text` becomes `to` (put together anew: g++ 12 warns falsely about
// std::string::replace with a found position).
void Edit(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A damage whose text is not found would leave the file valid or hurt it elsewhere; throwing
    // shows that the table no longer fits the written format.
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in " + text);
    text = text.substr(0, at) + to + text.substr(at + from.size());
}

// Every key the game reads goes into a recording and comes back out as itself.
TEST(ReplayFile, EveryKeyReadsBack) {
    for (platform::Key key :
         {platform::Key::A, platform::Key::H, platform::Key::ESCAPE, platform::Key::F}) {
        std::vector<std::string> lines = ValidLines();
        ReplayFile::Input input = MakeInput(Kind::KEY, 7);
        input.key = key;
        // Takes the place of the key line at the same frame, so the order of frames still holds
        // and the key remains input 4.
        lines[6] = ReplayFile::InputLine(input);
        ReplayFile::Contents c;
        std::string error;
        ASSERT_TRUE(Read(Joined(lines), c, error)) << error;
        EXPECT_EQ(c.inputs[4].key, key) << ReplayFile::KeyName(key);
    }
}

struct Damage {
    const char* tag;
    // Changes the valid lines in place; it may also add or drop some.
    std::function<void(std::vector<std::string>&)> apply;
    std::string error;  // the message starts with this
};

// GoogleTest finds this by argument lookup and prints the tag where it would otherwise dump the
// struct's bytes.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.tag; }

const Damage kDamages[] = {
    {"Empty", [](auto& l) { l.clear(); }, "an empty file"},
    {"NoHeader", [](auto& l) { l.erase(l.begin()); }, "line 1: not a lanekeep replay"},
    {"OtherVersion", [](auto& l) { Edit(l[0], ":1,", ":2,"); },
     "line 1: this is a replay of format version 2"},
    {"TornLine", [](auto& l) { l[3].resize(l[3].size() / 2); }, "line 4: not a JSON object"},
    {"NotUtf8", [](auto& l) { l[2] += "\xff"; }, "line 3: not UTF-8"},
    {"NumberBeyondADouble", [](auto& l) { Edit(l[2], "540.25", "1e999"); },
     "line 3: number overflow parsing '1e999'"},
    {"NestedTooDeep",
     [](auto& l) { Edit(l[2], "540.25", std::string(3000, '[') + std::string(3000, ']')); },
     "line 3: nested deeper than 256 levels"},
    {"BadHashDigits", [](auto& l) { Edit(l[5], "\"hash\":\"", "\"hash\":\"Z"); },
     "line 6: \"hash\" must be 16 hex digits"},
    {"MissingPart", [](auto& l) { Edit(l[5], "\"shots\"", "\"other\""); },
     "line 6: \"shots\" must be 16 hex digits"},
    {"InputsOutOfOrder", [](auto& l) { std::swap(l[2], l[6]); },
     "line 4: frame 5 comes after frame 7"},
    {"FrameAtTheStart", [](auto& l) { Edit(l[1], ":2,", ":0,"); },
     "line 2: frame 0 is not after the start"},
    {"FractionalFrame", [](auto& l) { Edit(l[1], ":2,", ":2.5,"); },
     "line 2: \"frame\" must be a whole number"},
    {"UnknownKey", [](auto& l) { l[6] = R"({"frame":7,"key":"Q"})"; }, "line 7: unknown key \"Q\""},
    {"UnknownLine", [](auto& l) { l[6] = R"({"frame":7,"jump":1})"; }, "line 7: neither an input"},
    {"EndTooEarly", [](auto& l) { l.back() = ReplayFile::EndLine(8); },
     "line 10: the end comes before frame 60"},
    {"EndWithoutItsCheck", [](auto& l) { l.erase(l.end() - 2); },
     "line 9: the end, frame 60, has no check point of its own"},
    {"NoEnd", [](auto& l) { l.pop_back(); }, "line 10: the end line is missing"},
    {"AfterTheEnd", [](auto& l) { l.push_back(l[1]); }, "line 11: a line after the end line"},
    {"SaveNotASave", [](auto& l) { Edit(l[0], "\"version\":1", "\"version\":9"); },
     "line 1: \"save\" is not a save"},
    {"NegativeSeed", [](auto& l) { Edit(l[0], "18446744073709551615", "-1"); },
     "line 1: \"seed\" must be a whole number"},
    // No stretch of more than 600 frames goes unchecked: not from the start, not between two
    // check points, not up to the end.
    {"FirstCheckOutOfReach",
     [](auto& l) {
         // The list is rebuilt first, so the check point that was at index 8 is at index 1 when
         // the edit below runs.
         l = {l[0], l[8], ReplayFile::EndLine(601)};
         Edit(l[1], "\"frame\":60,", "\"frame\":601,");
     },
     "line 2: check point 601 comes 601 frames after the start, frame 0; check points come at "
     "least every 600 frames"},
    {"CheckPointsTooFarApart",
     [](auto& l) {
         // The previous check point is at frame 6, so 607 makes a gap of 601, one over the limit.
         // The end moves along with it to keep its own check point.
         Edit(l[8], "\"frame\":60,", "\"frame\":607,");
         l.back() = ReplayFile::EndLine(607);
     },
     "line 9: check point 607 comes 601 frames after the check point of frame 6"},
    {"EndAtTheLastFrameThereIs", [](auto& l) { l.back() = ReplayFile::EndLine(2147483647); },
     "line 10: the end, frame 2147483647, comes 2147483587 frames after the check point of "
     "frame 60"},
    {"EndWithoutAnyCheckPoint",
     [](auto& l) {
         // With no check point at all, the gap is measured from frame 0; the input at frame 2 does
         // not shorten it.
         l = {l[0], l[1], ReplayFile::EndLine(2147483647)};
     },
     "line 3: the end, frame 2147483647, comes 2147483647 frames after the start"},
};

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedReplay, IsAnErrorThatNamesTheLine) {
    std::vector<std::string> lines = ValidLines();
    GetParam().apply(lines);
    ReplayFile::Contents c;
    std::string error;
    EXPECT_FALSE(Read(Joined(lines), c, error));
    // A match at position 0 means the message starts with the expected text; what follows it is
    // left open.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// The tags become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Table, DamagedReplay, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.tag); });

// 600 frames between two check points is the longest gap there may be, and it reads.
TEST(ReplayFile, ACheckPointGapOfTheLimitReads) {
    std::vector<std::string> lines = ValidLines();
    // 606 - 6 = 600, just within the limit; the end has to follow to 606, as it needs a check
    // point at its own frame.
    Edit(lines[8], "\"frame\":60,", "\"frame\":606,");
    lines.back() = ReplayFile::EndLine(606);
    ReplayFile::Contents c;
    std::string error;
    ASSERT_TRUE(Read(Joined(lines), c, error)) << error;
    EXPECT_EQ(c.endFrame, 606);
}

// A signal asks the reading to stop: it ends between lines, saying so, whatever comes next.
TEST(ReplayFile, ReadingStopsWhenAsked) {
    int asked = 0;
    std::istringstream in(Joined(ValidLines()));
    ReplayFile::Contents c;
    std::string error;
    // The fourth question is the first answered with yes. By then the header, the tap and the
    // pointer move are read, which leaves the two inputs expected below.
    EXPECT_FALSE(ReplayFile::Read(in, c, error, [&] { return ++asked > 3; }));
    EXPECT_EQ(error, "stopped");
    EXPECT_EQ(c.inputs.size(), 2u);
}

TEST(ReplayFile, BinaryBytesWithoutLineBreaksAreRefusedNotHeldWhole) {
    std::string junk(20u << 20, '\x01');
    ReplayFile::Contents c;
    std::string error;
    EXPECT_FALSE(Read(junk, c, error));
    EXPECT_EQ(error.rfind("line 1: longer than", 0), 0u) << error;
}

}  // namespace
