// Bad protocol lines: each gets one error reply that names what is wrong, runs no frame, and
// leaves the session going. These are the lines that used to crash the game, run the wrong
// number of frames or run for hours.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AutomationSession.h"
#include "app/ShippedGame.h"
#include "platform/Time.h"

using game::AutomationSession;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

struct BadLine {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* tag;
    // Kept as raw bytes, since some rows are deliberately not valid UTF-8.
    std::string line;
    std::string error;  // the reply's error starts with this
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the struct's memory as bytes instead of the row's tag.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.tag; }

// The rows go from broken bytes, through broken JSON, to fields of a wrong type or range. For bad
// UTF-8 the error names the byte that starts the bad sequence: E2 82 lacks its third byte, so 0xE2
// is reported. Among the frame counts, 4294967296 is 2^32, which would wrap to 0 in 32 bits, and
// 10000001 is the first value above the limit.
const BadLine kBadLines[] = {
    {"ByteFF", "\xFF", "not UTF-8: byte 0xFF at offset 0"},
    {"Latin1InsideAString", "{\"cmd\":\"tap\",\"name\":\"Caf\xE9\"}", "not UTF-8: byte 0xE9"},
    {"OverlongSlash", "{\"cmd\":\"st\xC0\xAF\"}", "not UTF-8: byte 0xC0"},
    {"Surrogate", "{\"cmd\":\"\xED\xA0\x80\"}", "not UTF-8: byte 0xED"},
    {"CutSequence", "{\"cmd\":\"state\"}\xE2\x82", "not UTF-8: byte 0xE2"},
    {"NotAnObject", "[1,2]", "not a JSON object: [1,2]"},
    {"NestedTooDeep", "{\"cmd\":" + std::string(3000, '[') + std::string(3000, ']') + "}",
     "nested deeper than 256 levels"},
    {"NumberBeyondADouble", R"({"cmd":"frames","n":1e999})", "number overflow parsing '1e999'"},
    {"CmdANumber", R"({"cmd":5})", R"("cmd" must be a string, not 5)"},
    {"CmdNull", R"({"cmd":null})", R"("cmd" must be a string, not null)"},
    {"NoCmd", R"({"n":5})", R"(missing "cmd")"},
    {"FramesBeyondDouble", R"({"cmd":"frames","n":1e300})", R"("n" is at most 10000000 frames)"},
    {"FramesBeyond32Bits", R"({"cmd":"frames","n":4294967296})",
     R"("n" is at most 10000000 frames)"},
    {"FramesHours", R"({"cmd":"frames","n":2147483647})", R"("n" is at most 10000000 frames)"},
    {"FramesJustAbove", R"({"cmd":"frames","n":10000001})", R"("n" is at most 10000000 frames)"},
    {"FramesFraction", R"({"cmd":"frames","n":2.5})", R"("n" must be a whole number)"},
    {"FramesNegative", R"({"cmd":"frames","n":-1})", R"("n" must be a whole number from 0)"},
    {"FramesText", R"({"cmd":"frames","n":"3"})", R"("n" must be a whole number)"},
    {"SecondsBeyondDouble", R"({"cmd":"seconds","s":1e300})", R"("s" is at most 10000000 frames)"},
    {"SecondsNegative", R"({"cmd":"seconds","s":-0.5})", R"("s" must be a number from 0)"},
    {"SecondsText", R"({"cmd":"seconds","s":true})", R"("s" must be a number, not true)"},
    {"UntilWithoutEquals", R"({"cmd":"until","path":"frame"})", R"("equals" is missing)"},
    {"UntilWithoutPath", R"({"cmd":"until","equals":3})", R"("path" is missing or empty)"},
    {"UntilForHours", R"({"cmd":"until","path":"frame","equals":0,"maxFrames":1e300})",
     R"("maxFrames" is at most 10000000 frames)"},
    {"TapIndexFraction", R"({"cmd":"tap","name":"Card","index":1.5})",
     R"("index" must be a whole number)"},
    {"TapIndexNegative", R"({"cmd":"tap","name":"Card","index":-1})",
     R"("index" must be a whole number)"},
    {"TapNameNumber", R"({"cmd":"tap","name":7})", R"("name" must be a string, not 7)"},
    {"ObjectIndexHuge", R"({"cmd":"object","name":"Card","index":1e20})",
     R"("index" must be a whole number)"},
    {"PointerFar", R"({"cmd":"pointer","x":1e300,"y":0})", R"("x" must be a number from)"},
    {"KeyNumber", R"({"cmd":"key","key":65})", R"("key" must be a string)"},
    {"DeployWithoutId", R"({"cmd":"deploy"})", R"("monsterId" is missing)"},
    {"DeployIdFraction", R"({"cmd":"deploy","monsterId":101.5})",
     R"("monsterId" must be a whole number)"},
    {"DeployLevelBeyondTable", R"({"cmd":"deploy","monsterId":101,"level":10})",
     R"("level" must be a whole number from 0 to 9)"},
    {"DeployLevelHuge", R"({"cmd":"deploy","monsterId":101,"level":2147483648})",
     R"("level" must be a whole number from 0 to 9)"},
    {"AutoplayOnText", R"({"cmd":"autoplay","on":"yes"})", R"("on" must be true or false)"},
    {"ScreenshotPathNumber", R"({"cmd":"screenshot","path":1})", R"("path" must be a string)"},
};

// Holds no state: each row builds its own game and session, so one bad line cannot affect the
// next.
class BadProtocolLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadProtocolLine, GetsOneErrorReplyAndRunsNoFrame) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession session(game.game());
    // The frame counter is static, not part of the session, so the test compares it with its value
    // just before the command instead of assuming a start.
    const long long frameBefore = platform::Time::frameCount();
    json reply = session.Execute(GetParam().line);
    EXPECT_EQ(reply["ok"], false) << reply;
    // rfind with position 0 matches only at the start, so this is a prefix test. A reply without
    // an error yields an empty string and fails the check instead of throwing.
    EXPECT_EQ(reply.value("error", "").rfind(GetParam().error, 0), 0u) << reply;
    EXPECT_EQ(platform::Time::frameCount(), frameBefore);
    // Whatever the line held, the reply is one line of JSON.
    std::string text = AutomationSession::ReplyText(reply);
    // Replies are read line by line, so a line break inside one would look like two replies.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // With exceptions turned off, parse returns a discarded value for bad JSON, which lets the
    // check fail with the text shown.
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded()) << text;
    // And the session goes on.
    EXPECT_EQ(session.Execute(R"({"cmd":"frames","n":1})")["ok"], true);
}

INSTANTIATE_TEST_SUITE_P(Table, BadProtocolLine, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.tag); });

// Long values are placed as a command, a name, a key and a frame count, and as a string, nested
// arrays, a wide array and an object's key, because each could reach the error text by a different
// path.
TEST(ProtocolFields, ARefusedValueIsQuotedShortWhateverItsSize) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession session(game.game());
    const std::string longText(100000, 'x');
    // 200 levels, plus the object around them, stay under the nesting limit of 256. The line
    // therefore parses, and it is the field check that has to shorten the value.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    std::string wide = "[0";
    for (int i = 1; i < 100000; ++i) wide += "," + std::to_string(i);
    wide += "]";
    const std::string lines[] = {
        R"({"cmd":")" + longText + R"("})",
        R"({"cmd":"tap","name":")" + longText + R"("})",
        R"({"cmd":"object","name":")" + longText + R"("})",
        R"({"cmd":"key","key":")" + longText + R"("})",
        R"({"cmd":"frames","n":")" + longText + R"("})",
        R"({"cmd":"frames","n":)" + deep + "}",
        R"({"cmd":"frames","n":)" + wide + "}",
        R"({"cmd":"frames","n":{")" + longText + R"(":1}})",
    };
    for (const std::string& line : lines) {
        const json reply = session.Execute(line);
        const std::string error = reply.value("error", "");
        EXPECT_EQ(reply["ok"], false) << error;
        EXPECT_LT(error.size(), 130u) << error;
        // The dots show that the value was cut; a short error alone could also mean it was not
        // quoted at all.
        EXPECT_NE(error.find("..."), std::string::npos) << error;
    }
}

TEST(ProtocolFields, WholeNumbersMayBeWrittenWithAPointZeroAndLimitsAreInclusive) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession session(game.game());
    const long long start = platform::Time::frameCount();
    EXPECT_EQ(session.Execute(R"({"cmd":"frames","n":3.0})")["frame"], start + 3);
    // Zero is accepted and runs nothing, so the frame stays where the previous command left it.
    EXPECT_EQ(session.Execute(R"({"cmd":"frames","n":0})")["frame"], start + 3);
    // Half a second is 30 frames, at 60 a second, on top of the 3 already run.
    EXPECT_EQ(session.Execute(R"({"cmd":"seconds","s":0.5})")["frame"], start + 33);
    // The highest level of the table is a level, and a unit gets its stats.
    EXPECT_EQ(session.Execute(R"({"cmd":"tap","name":"BattleButton"})")["clicked"], true);
    // Needs the tap on BattleButton before it. The value 9.0 tests two rules at once: the top
    // level is allowed, and a whole number may have a zero fraction.
    json deployed = session.Execute(R"({"cmd":"deploy","monsterId":101,"level":9.0})");
    EXPECT_EQ(deployed["ok"], true) << deployed;
}

TEST(ProtocolFields, ALowerFrameLimitAnswersAboveIt) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession::Limits limits;
    // Five frames pass and six are refused, so the limit itself is still allowed.
    limits.maxFramesPerCommand = 5;
    limits.screenshots = false;
    AutomationSession session(game.game(), limits);
    EXPECT_EQ(session.Execute(R"({"cmd":"frames","n":5})")["ok"], true);
    EXPECT_EQ(session.Execute(R"({"cmd":"frames","n":6})")["error"],
              R"("n" is at most 5 frames a command, not 6)");
    // The path is a valid string, so the refusal can only come from the screenshots switch.
    EXPECT_EQ(session.Execute(R"({"cmd":"screenshot","path":"x.png"})")["error"],
              "screenshots are off in this session");
}

TEST(ProtocolLines, ALineBeyondTheLimitIsAnsweredOnceAndTheNextLineRuns) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession::Limits limits;
    limits.maxLineBytes = 64;
    AutomationSession session(game.game(), limits);
    // The first line is 1000 bytes against a limit of 64. Its remainder must be skipped up to the
    // line break; reading it on in pieces would give several errors instead of one.
    std::istringstream in(std::string(1000, 'x') + "\n" + R"({"cmd":"frames","n":2})" + "\n");
    std::ostringstream out;
    // Run returns false here even though the last command succeeded.
    EXPECT_FALSE(session.Run(in, out));
    // The exact text can be compared because the JSON library sorts an object's keys. Frame 3
    // after running 2 means the game stood at frame 1 when the command came.
    EXPECT_EQ(out.str(), R"({"error":"line longer than 64 bytes","ok":false})"
                         "\n"
                         R"({"frame":3,"ok":true})"
                         "\n");
}

TEST(ProtocolLines, BinaryInputGetsRepliesNotACrash) {
    ShippedGame game(game::testing::ShippedData(), 1);
    AutomationSession session(game.game());
    std::string binary;
    // 37 is odd, so each run of 256 steps yields every byte value exactly once, starting 11, 48,
    // 85. The 4096 bytes hold 16 such rounds and thus 16 line breaks, which split the input into
    // many bad lines.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
    std::istringstream in(binary);
    std::ostringstream out;
    EXPECT_FALSE(session.Run(in, out));
    std::istringstream replies(out.str());
    int count = 0;
    for (std::string line; std::getline(replies, line); ++count) {
        json reply = json::parse(line, nullptr, false);
        ASSERT_FALSE(reply.is_discarded()) << line;
        EXPECT_EQ(reply["ok"], false);
    }
    // Without this the test would pass on empty output, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
