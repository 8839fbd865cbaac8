// Nesting beyond 256 levels in every JSON the game reads: each reader takes 256 levels, refuses
// 257 and 100,000 with a message that says the limit and where it was passed, and the game
// around it goes on. Text that deep used to crash the game when a message quoted it, and cost
// the data parser memory with the square of the depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScriptRunner.h"
#include "app/AutomationSession.h"
#include "app/ReplayFile.h"
#include "app/ShippedGame.h"
#include "collection/CollectionRecord.h"
#include "data/JsonFileParser.h"
#include "platform/PreferenceFile.h"
#include "platform/Time.h"

namespace {

using game::ReplayFile;
using nlohmann::json;
using namespace testing_support;

// The deepest nesting that must still read. The number also stands inside kRefusal, so the two
// change together.
constexpr int kLimit = 256;
// Deep enough that code using one stack frame for each level is at risk, where 257 levels would
// pass unnoticed.
constexpr int kIssueDepth = 100000;
const std::string kRefusal = "nested deeper than 256 levels";
const std::string kKeyLine = R"({"frame":2,"key":"A"})";

// `levels` arrays, one inside the other.
std::string Arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A replay that reads: its header with `save`, the given input line, the end checked.
std::string ReplayText(const std::string& headerLine, const std::string& inputLine) {
    game::StateHash::Digest digest;
    return headerLine + "\n" + inputLine + "\n" + ReplayFile::CheckLine(60, digest) + "\n" +
           ReplayFile::EndLine(60) + "\n";
}

std::string HeaderLine() {
    ReplayFile::Header header;
    header.save = R"({"version":1,"entries":{}})";
    return ReplayFile::HeaderLine(header);
}

// A header line whose save holds an extra member nested so that the line is `depth` deep.
std::string HeaderLineNested(int depth) {
    ReplayFile::Header header;
    header.save = R"({"version":1,"entries":{},"deep":0})";
    std::string line = ReplayFile::HeaderLine(header);
    const std::string mark = "\"deep\":0";
    line.replace(line.find(mark), mark.size(), "\"deep\":" + Arrays(depth - 2));
    return line;
}

// What the different readers report, brought to one form so that a single test body can judge them
// all.
struct Outcome {
    bool read = false;
    std::string message;  // what the reader said; empty when it said nothing
};

// One way JSON enters the game. The callback builds the text itself, because the objects around
// the deep value differ and count towards the depth.
struct Reader {
    const char* tag;
    // The reader given text `depth` levels deep in all.
    std::function<Outcome(int depth)> read;
    // Besides the limit, the refusal says this: the line, the file, the field.
    std::string place;
    // Whether the text at the limit reads without any problem (the others are refused for
    // what the deep value is, a wrong kind).
    bool cleanAtLimit = true;
};

// Names the row in a failure report, as the functions inside can't be printed usefully.
void PrintTo(const Reader& r, std::ostream* out) { *out << r.tag; }

// The order matters: TheRefusalOfAFileNamesItsLine picks DesignerData and SavedEntry by their
// positions, 3 and 4. New rows belong at the end.
const Reader kReaders[] = {
    {"ProtocolLine",
     [](int depth) {
         game::testing::ShippedGame game(game::testing::ShippedData(), 1);
         game::AutomationSession session(game.game());
         const long long before = platform::Time::frameCount();
         // The command object is one level, hence depth - 1 arrays: 255 of them at the limit.
         const json reply =
             session.Execute(R"({"cmd":"frames","n":1,"deep":)" + Arrays(depth - 1) + "}");
         // An ok reply alone is not enough; the frame counter must have moved, which shows that
         // the command ran despite the extra member.
         const bool ran = platform::Time::frameCount() != before;
         return Outcome{reply.value("ok", false) && ran, reply.value("error", "")};
     },
     ""},
    {"ReplayLine",
     [](int depth) {
         std::istringstream in(
             ReplayText(HeaderLine(), R"({"frame":2,"key":"A","deep":)" + Arrays(depth - 1) + "}"));
         ReplayFile::Contents contents;
         std::string error;
         const bool read = ReplayFile::Read(in, contents, error);
         // The input must have been kept too, so a reader that skipped the deep line in silence
         // would fail.
         return Outcome{read && contents.inputs.size() == 1, error};
     },
     "line 2: "},
    {"ReplaySave",
     [](int depth) {
         std::istringstream in(ReplayText(HeaderLineNested(depth), kKeyLine));
         ReplayFile::Contents contents;
         std::string error;
         const bool read = ReplayFile::Read(in, contents, error);
         return Outcome{read, error};
     },
     "line 1: "},
    {"DesignerData",
     [](int depth) {
         const auto folder = FreshDir("deep-data");
         const auto file = folder / "tuning.json";
         std::ofstream(file) << "{\n\"deep\": " + Arrays(depth - 1) + "\n}\n";
         std::vector<std::string> errors;
         // Messages carry this label and not the temporary path, so the expected place stays the
         // same wherever the folder is.
         const game::FieldReader::File label{"data/tuning.json", &errors};
         const bool read = game::JsonFileParser::Parse(label, file).has_value();
         std::filesystem::remove_all(folder);
         return Outcome{read && errors.empty(), errors.empty() ? "" : errors.front()};
     },
     "data/tuning.json: deep[0][0][0]"},
    {"SavedEntry",
     [](int depth) {
         const auto contents = platform::PreferenceFile::Read(
             "{\"version\":1,\n\"entries\":{\"gems\":{\"float\":" + Arrays(depth - 3) + "}}}");
         if (!contents.readable) return Outcome{false, "not readable"};
         if (contents.problems.empty()) return Outcome{true, ""};
         const auto& problem = contents.problems.front();
         // At the limit this is reached as well, since an array is no float. That is why the row
         // sets cleanAtLimit to false.
         return Outcome{false, problem.key + " " + problem.what};
     },
     "gems is ", false},
    {"CollectionRecord",
     [](int depth) {
         int malformed = 0;
         std::string why;
         const auto record = game::CollectionRecord::MonsterSerialization::FromJson(
             R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true}],"deep":)" +
                 Arrays(depth - 1) + "}",
             malformed, &why);
         // The monster beside the deep member must survive, with nothing counted as malformed.
         return Outcome{record && record->monsterList.size() == 1 && malformed == 0, why};
     },
     ""},
};

class DeepInput : public ::testing::TestWithParam<Reader> {};

TEST_P(DeepInput, TheLimitReadsAndOneLevelMoreIsRefusedWithItsPlace) {
    const Reader& reader = GetParam();
    // The limit itself comes first: a reader that refused 256 levels would otherwise pass the
    // checks below unnoticed.
    const Outcome atLimit = reader.read(kLimit);
    if (reader.cleanAtLimit) {
        EXPECT_TRUE(atLimit.read) << atLimit.message;
    }
    // Holds for SavedEntry too: it may complain about the wrong kind of value, but not about
    // nesting.
    EXPECT_EQ(atLimit.message.find("nested"), std::string::npos) << atLimit.message;

    // 257 finds a limit that is off by one; 100,000 finds a reader that recurses or copies before
    // it checks.
    for (int depth : {kLimit + 1, kIssueDepth}) {
        SCOPED_TRACE(depth);
        const Outcome beyond = reader.read(depth);
        EXPECT_FALSE(beyond.read);
        // An empty place matches at position 0 of any text, so for those readers just the limit's
        // wording is tested.
        EXPECT_EQ(beyond.message.rfind(reader.place, 0), 0u) << beyond.message;
        EXPECT_NE(beyond.message.find(kRefusal), std::string::npos) << beyond.message;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, DeepInput, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(DeepInput, TheRefusalOfAFileNamesItsLine) {
    const Outcome data = kReaders[3].read(kLimit + 1);
    EXPECT_NE(data.message.find(kRefusal + " at line 2"), std::string::npos) << data.message;
    const Outcome saved = kReaders[4].read(kLimit + 1);
    // Compared in full, so that nothing of the deep value itself can slip into the message.
    EXPECT_EQ(saved.message, "gems is " + kRefusal + " at line 2");
}

TEST(DeepInput, AScriptGoesOnPastADeepLineAndANumberBeyondADouble) {
    // Two bad lines come before two good ones, so the last replies show that the session survived
    // both kinds of failure.
    const ScriptRun run =
        RunScript({"{\"cmd\":" + Arrays(kIssueDepth) + "}", R"({"cmd":"frames","n":1e999})",
                   R"({"cmd":"frames","n":3})", R"({"cmd":"state"})"});
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    ASSERT_EQ(run.replies.size(), 4u) << run.stdoutText;
    // A protocol line is a single line, so its refusal names no line number, unlike that of a
    // file.
    EXPECT_EQ(run.replies[0], json({{"ok", false}, {"error", kRefusal}}));
    EXPECT_EQ(run.replies[1], json({{"ok", false}, {"error", "number overflow parsing '1e999'"}}));
    EXPECT_EQ(run.replies[2]["ok"], true);
    EXPECT_EQ(run.replies[3]["ok"], true);
    EXPECT_TRUE(std::filesystem::exists(run.saveDir / "prefs.json"));
    std::filesystem::remove_all(run.saveDir);
}

TEST(DeepInput, ADeepReplayExits2WithItsLine) {
    // The three files share this folder, each named after its case's tag.
    const auto folder = FreshDir("deep-replay");
    struct Case {
        const char* tag;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"Input", ReplayText(HeaderLine(), R"({"frame":2,"key":)" + Arrays(kIssueDepth) + "}"),
         ": line 2: " + kRefusal},
        {"Save", ReplayText(HeaderLineNested(kIssueDepth), kKeyLine), ": line 1: " + kRefusal},
        {"Number", ReplayText(HeaderLine(), R"({"frame":2,"wheel":1e999})"),
         ": line 2: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto file = folder / (std::string(c.tag) + ".replay");
        std::ofstream(file) << c.text;
        const ScriptRun replay = RunCommand({}, "replay '" + file.string() + "'");
        EXPECT_EQ(replay.exitCode, 2);
        EXPECT_NE(replay.stderrText.find(c.error), std::string::npos) << replay.stderrText;
    }
    std::filesystem::remove_all(folder);
}

TEST(DeepInput, ValidateOfDeepDesignerDataExits2) {
    const auto data = ShippedDataCopy("deep-validate");
    std::string tuning = ReadFile(data / "tuning.json");
    ASSERT_EQ(tuning.front(), '{');
    tuning.insert(1, "\"deep\": " + Arrays(kIssueDepth) + ",");
    std::ofstream(data / "tuning.json") << tuning;
    const ScriptRun run = RunCommand({}, "validate '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    // Only the start of the path is compared. The failure output is cut to 2000 characters because
    // a path this deep could fill the log.
    EXPECT_NE(run.stderrText.find("tuning.json: deep[0][0]"), std::string::npos)
        << run.stderrText.substr(0, 2000);
    EXPECT_NE(run.stderrText.find(kRefusal + " at line 1"), std::string::npos)
        << run.stderrText.substr(0, 2000);
    std::filesystem::remove_all(data);
}

TEST(DeepInput, ADeepCollectionRecordIsSetAsideAndTheGameGoesOn) {
    // The nesting is inside a string, so the save file itself is shallow and reads normally; the
    // depth is met when the string is parsed as the collection.
    const auto save = SaveWith(
        {{"FirstOpenGame", {{"int", 1}}}, {"Inventory", {{"string", Arrays(kIssueDepth)}}}});
    const ScriptRun run = RunScript({R"({"cmd":"frames","n":3})"}, save);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("the saved collection is damaged (" + kRefusal + " at line 1)"),
              std::string::npos)
        << run.stderrText.substr(0, 2000);
    // The damaged text has to be kept whole under a key with the damaged-record prefix, so that
    // the player's data is not lost when the game goes on without it.
    bool keptAside = false;
    const json entries = SavedEntries(save);
    for (const auto& [key, value] : entries.items()) {
        if (key.rfind(game::CollectionRecord::kDamagedRecordPrefix, 0) == 0) {
            keptAside = value["string"] == Arrays(kIssueDepth);
        }
    }
    EXPECT_TRUE(keptAside);
    std::filesystem::remove_all(save);
}

}  // namespace
