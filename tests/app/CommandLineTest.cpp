// Bad command lines and bad scripts: a clear message and exit code 2 before the game runs a
// frame or touches the save, never a silent success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "app/CommandLine.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// One refused command line. The tag becomes the last part of the test's name, so it must be
// letters and digits only and may not repeat within its own table.
struct BadArguments {
    const char* tag;
    std::vector<std::string> args;
    std::string error;  // the message starts with this
};

// GoogleTest finds this by the argument's type and prints the tag for a failing row; without it
// the report would show the struct's raw bytes.
void PrintTo(const BadArguments& c, std::ostream* out) { *out << c.tag; }

// The numeric rows sit at the edges. 10000001 is one past the limit, and 4294967296 is 2 to the
// 32nd, which would wrap to 0 and look valid if the text were narrowed to 32 bits before the range
// check. Rows that repeat a check already spelled out in full give just the start of its message.
const BadArguments kBadArguments[] = {
    {"FramesBeyondTheLimit",
     {"--headless", "--frames", "10000001"},
     "--frames needs a whole number from 0 to 10000000"},
    {"FramesBeyond32Bits", {"--headless", "--frames", "4294967296"}, "--frames needs"},
    {"FramesFraction", {"--headless", "--frames", "2.5"}, "--frames needs"},
    {"EmptyScript", {"--headless", "--script", ""}, "--script needs a value"},
    {"EmptySaveDir", {"--save-dir", ""}, "--save-dir needs a value"},
    {"ScriptWithoutValue", {"--headless", "--script"}, "--script needs a value"},
    {"SeedNegative", {"--seed", "-1"}, "--seed needs a whole number"},
    {"BattlesZero", {"--headless", "--autoplay", "--battles", "0"}, "--battles needs"},
    {"Unknown", {"--fast"}, "unknown argument '--fast'"},
    {"RecordWithoutFile", {"--headless", "--autoplay", "--record"}, "--record needs a value"},
    // A replay brings its seed, save and input; nothing may play another game under its name.
    {"ReplayWithScript", {"replay", "r.replay", "--script", "s"}, "replay takes only --data"},
    {"ReplayWithSaveDir", {"replay", "r.replay", "--save-dir", "d"}, "replay takes only --data"},
    {"ReplayRecorded", {"replay", "r.replay", "--record", "x"}, "replay takes only --data"},
    // Options a replay would silently ignore are all named, as an unknown one would be.
    {"ReplayWithRunOptions",
     {"replay", "r.replay", "--seed", "3", "--frames", "10", "--battles", "2", "--headless"},
     "replay takes only --data DIR besides its file; these were not expected: --headless "
     "--battles --seed --frames"},
    {"ReplayWithCheats", {"--cheats", "replay", "r.replay"}, "replay takes only --data"},
    // Given twice is not the same slip as given without a value.
    {"SeedTwice", {"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
    {"RecordTwice", {"--headless", "--record=a", "--record", "b"}, "--record is given more"},
    {"RendererUnknown",
     {"--renderer", "vulkan"},
     "--renderer needs auto, gpu or software, not "
     "'vulkan'"},
    {"RendererEmpty", {"--renderer", ""}, "--renderer needs a value"},
    // Only a window has a renderer to choose.
    {"RendererHeadless", {"--headless", "--renderer", "gpu"}, "--renderer chooses what draws"},
    {"RendererScreenshot", {"--screenshot", "a.png", "--renderer", "gpu"}, "--renderer chooses"},
    {"ReplayWithRenderer", {"replay", "r.replay", "--renderer", "gpu"}, "replay takes only"},
};

// Both tables in this file feed this one fixture, so a new bad command line needs a row and no new
// test body.
class BadCommandLine : public ::testing::TestWithParam<BadArguments> {};

// Calling rfind with position 0 can match only at the very start, which makes this a prefix test.
// A wrongly accepted command line leaves the error empty; as no row expects an empty message, that
// gives npos and fails too.
TEST_P(BadCommandLine, IsRefusedWithAMessage) {
    game::ParseResult parsed = game::ParseCommandLine(GetParam().args);
    EXPECT_EQ(parsed.error.rfind(GetParam().error, 0), 0u) << parsed.error;
}

// The tag names the test, so a single row can be picked with a filter such as
// Table/BadCommandLine.IsRefusedWithAMessage/SeedTwice.
INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.tag); });

// An absent option has to stay distinguishable from an explicit "auto": the first is an empty
// optional, the second holds a value.
TEST(CommandLine, TheRendererIsLeftToTheSettingsUnlessGiven) {
    EXPECT_EQ(game::ParseCommandLine({}).options.renderer, std::nullopt);
    // The three accepted names are the ones the refusal for "vulkan" in the table above lists, so
    // a new renderer name changes both places.
    for (const auto& [name, kind] :
         {std::pair{"auto", render::RendererChoice::Kind::AUTO},
          std::pair{"gpu", render::RendererChoice::Kind::GPU},
          std::pair{"software", render::RendererChoice::Kind::SOFTWARE}}) {
        const game::ParseResult parsed = game::ParseCommandLine({"--renderer", name});
        EXPECT_EQ(parsed.error, "") << name;
        EXPECT_EQ(parsed.options.renderer, kind) << name;
    }
}

// A replay file is given as a bare word after its subcommand, while a recording is an option on an
// ordinary run and leaves the mode HEADLESS.
TEST(CommandLine, ReplayAndRecordTakeTheirFiles) {
    game::ParseResult parsed = game::ParseCommandLine({"replay", "r.replay", "--data", "d"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, game::LaunchOptions::Mode::REPLAY);
    EXPECT_EQ(parsed.options.replayFile, "r.replay");
    EXPECT_EQ(parsed.options.dataDir, "d");
    parsed = game::ParseCommandLine({"--headless", "--autoplay", "--record", "out.replay"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, game::LaunchOptions::Mode::HEADLESS);
    EXPECT_EQ(parsed.options.record, "out.replay");
}

// Rows for the subcommands, and for options whose value or company is wrong. A level range must
// rise and hold plain numbers: "5-2" runs backwards, and "-1-3" has a dash too many to be read as
// A-B. A second bare word after validate is an unknown argument, but a folder given both bare and
// through --data gets its own message.
const BadArguments kBadSubcommands[] = {
    {"BalanceJobsZero", {"balance", "--jobs", "0"}, "--jobs needs a whole number from 1 to 256"},
    {"BalanceBattlesZero", {"balance", "--battles", "0"}, "--battles needs a whole number from 1"},
    {"BalanceLevelsBackwards", {"balance", "--levels", "5-2"}, "--levels needs A-B"},
    {"BalanceLevelsWords", {"balance", "--levels", "first-last"}, "--levels needs A-B"},
    {"BalanceLevelsNegative", {"balance", "--levels", "-1-3"}, "--levels needs A-B"},
    {"BalanceStallZero",
     {"balance", "--stall-seconds", "0"},
     "--stall-seconds needs a whole number from 1 to 86400, not '0'"},
    {"BalanceStallFraction",
     {"balance", "--stall-seconds", "1.5"},
     "--stall-seconds needs a whole number from 1 to 86400, not '1.5'"},
    {"BalanceOutEmpty", {"balance", "--out", ""}, "--out needs a value"},
    {"BalanceOutMissing", {"balance", "--out"}, "--out needs a value"},
    {"BalanceJobsTwice", {"balance", "--jobs", "2", "--jobs", "3"}, "--jobs is given more"},
    {"BalanceSaveDir", {"balance", "--save-dir", "/saves"}, "--save-dir does not go with balance"},
    {"BalanceUnknown", {"balance", "--fast"}, "unknown argument '--fast'"},
    {"BalancePlayerUnknown",
     {"balance", "--player", "pro"},
     "--player needs expert or casual, not 'pro'"},
    {"PlayerEmpty", {"--headless", "--autoplay", "--player", ""}, "--player needs a value"},
    {"ReplayWithoutFile", {"replay"}, "replay needs a FILE"},
    {"RecordEmpty", {"--headless", "--record", ""}, "--record needs a value"},
    // Neither plays a game of this process that a recording could follow.
    {"ValidateRecorded", {"validate", "--record", "x"}, "--record does not go with validate"},
    {"BalanceRecorded", {"balance", "--record", "x"}, "--record does not go with balance"},
    {"ValidateTwoFolders", {"validate", "a", "b"}, "unknown argument 'b'"},
    {"ValidateFolderAndData", {"--data", "a", "validate", "b"}, "validate got two data folders"},
    // Validation plays nothing: what a game would take is named, never silently dropped.
    {"ValidateWithRunOptions",
     {"--seed", "3", "validate", "--headless", "--frames", "9"},
     "validate takes only the data folder; these were not expected: --headless --seed --frames"},
};

// The same test body runs over the second table. The different prefix keeps these names apart from
// the first set, so a tag may appear in both tables.
INSTANTIATE_TEST_SUITE_P(Subcommands, BadCommandLine, ::testing::ValuesIn(kBadSubcommands),
                         [](const auto& info) { return std::string(info.param.tag); });

// The seed stands before the word balance and the data folder after it, so the parser may not
// assume that common options come first or last.
TEST(CommandLine, BalanceTakesItsOptionsAndTheCommonOnesOnEitherSide) {
    game::ParseResult parsed = game::ParseCommandLine(
        {"--seed", "7", "balance", "--battles", "200", "--jobs", "3", "--levels", "2-4", "--out",
         "report", "--data", "d", "--stall-seconds", "30"});
    // Fatal, because after a parse error the option checks below would just add noise.
    ASSERT_EQ(parsed.error, "");
    // This refers into parsed and is not a copy. Once parsed is assigned again further down, it
    // shows the newer result, so the checks through it must stay above that point.
    const game::LaunchOptions& o = parsed.options;
    EXPECT_EQ(o.mode, game::LaunchOptions::Mode::BALANCE);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.balance.battles, 200);
    EXPECT_EQ(o.balance.jobs, 3);
    EXPECT_EQ(o.balance.firstLevel, 2);
    EXPECT_EQ(o.balance.lastLevel, 4);
    EXPECT_EQ(o.balance.outDir, "report");
    EXPECT_EQ(o.balance.stallSeconds, 30);
    // No --player was given, so this is the default.
    EXPECT_EQ(o.balance.player, game::PlayStyle::Kind::EXPERT);
    parsed = game::ParseCommandLine({"balance", "--player", "casual"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.balance.player, game::PlayStyle::Kind::CASUAL);
    // The same option lands in a different field here: a balance run keeps it in
    // options.balance.player, an autoplayed game in options.player.
    parsed = game::ParseCommandLine({"--headless", "--autoplay", "--player", "casual"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.player, game::PlayStyle::Kind::CASUAL);
    // One level alone is a range of one.
    parsed = game::ParseCommandLine({"balance", "--levels", "3"});
    EXPECT_EQ(parsed.options.balance.firstLevel, 3);
    EXPECT_EQ(parsed.options.balance.lastLevel, 3);
    parsed = game::ParseCommandLine({"replay", "battle.replay"});
    EXPECT_EQ(parsed.options.mode, game::LaunchOptions::Mode::REPLAY);
    EXPECT_EQ(parsed.options.replayFile, "battle.replay");
}

// Unlike the table tests, this runs the command itself, since exit codes and the choice between
// stdout and stderr can't be seen from ParseCommandLine.
TEST(CommandLine, EachSubcommandHasItsHelpAndABadOneExits2) {
    for (const char* command : {"balance", "validate", "replay"}) {
        SCOPED_TRACE(command);
        ScriptRun help = RunCommand({}, std::string(command) + " --help");
        EXPECT_EQ(help.exitCode, 0) << help.stderrText;
        EXPECT_NE(help.stdoutText.find(std::string("lanekeep ") + command), std::string::npos)
            << help.stdoutText;
    }
    // The message matches the BalanceJobsZero row; what is added here is that it reaches stderr
    // and that the process ends with 2.
    ScriptRun bad = RunCommand({}, "balance --jobs 0");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.stderrText.find("--jobs needs"), std::string::npos) << bad.stderrText;
}

// The limit is inclusive: 10000000 passes here, and 10000001 is refused by the
// FramesBeyondTheLimit row.
TEST(CommandLine, TheLargestFrameCountIsAccepted) {
    game::ParseResult parsed = game::ParseCommandLine({"--headless", "--frames", "10000000"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frames, 10'000'000);
}

TEST(CommandLine, AScriptThatIsAFolderOrMissingStopsTheStartWithExit2) {
    // A folder is a case of its own because on some platforms it opens like a file and fails only
    // when read, so a check that the file opened would let it through.
    for (std::string script : {std::string("."), std::string("/no/such/script.txt")}) {
        SCOPED_TRACE(script);
        ScriptRun run = RunGame({}, "--headless --script '" + script + "'");
        EXPECT_EQ(run.exitCode, 2) << run.stderrText;
        // The message must quote the path as given, so that the user can see which argument was
        // wrong.
        EXPECT_NE(run.stderrText.find(script), std::string::npos) << run.stderrText;
        // Stopped before the first frame: nothing was saved.
        EXPECT_FALSE(std::filesystem::exists(run.saveDir / "prefs.json"));
    }
}

// A script that can be opened starts the game even if its content is garbage, so this ends with 1,
// for failed commands, and not with 2 as a script that can't be read does.
TEST(CommandLine, ABinaryFileAsAScriptGetsErrorRepliesAndTheQuitSaves) {
    auto dir = FreshDir("binary");
    {
        // The inner block closes the stream, so the bytes are on disk before the game opens the
        // file.
        std::ofstream binary(dir / "script.bin", std::ios::binary);
        // The byte 0xFF can't occur in UTF-8. Alone on the first line, it makes the first reply
        // exact: the offending byte is at offset 0.
        binary << '\xFF' << '\n';
        // A fixed pattern instead of random bytes, so a failure repeats. As 131 is odd, 256 steps
        // in a row give 256 different values (7, 138, 13, 144 and so on), newlines included, which
        // splits the garbage into several lines.
        for (int i = 0; i < 2000; ++i) binary << static_cast<char>((i * 131 + 7) % 256);
    }
    ScriptRun run = RunGame({}, "--headless --script '" + (dir / "script.bin").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    // Must be fatal, as the next check reads the first element.
    ASSERT_FALSE(run.replies.empty());
    EXPECT_EQ(run.replies[0], json({{"ok", false}, {"error", "not UTF-8: byte 0xFF at offset 0"}}));
    for (const json& reply : run.replies) EXPECT_EQ(reply["ok"], false) << reply;
    // The failed commands don't stop the normal end of the run, which writes the save.
    EXPECT_TRUE(std::filesystem::exists(run.saveDir / "prefs.json"));
}

// 1e999 is well-formed JSON but far above the largest double, about 1.8e308, so the fault shows
// only when the number is converted.
TEST(CommandLine, ANumberBeyondADoubleInTheDataStopsTheStartWithExit2) {
    auto data = ShippedDataCopy("data-overflow");
    std::string tuning = ReadFile(data / "tuning.json");
    const std::string field = "\"startingEnergy\": 4";
    // If the shipped value changes, this stops the test with a clear failure; otherwise replace
    // would get npos as its position and throw.
    ASSERT_NE(tuning.find(field), std::string::npos);
    tuning.replace(tuning.find(field), field.size(), "\"startingEnergy\": 1e999");
    // The temporary stream is destroyed at the end of this statement, so the changed file is
    // complete before a run reads it.
    std::ofstream(data / "tuning.json") << tuning;
    // The same folder reaches the loader in three ways: for a game, as the bare argument of
    // validate, and through --data before validate. The outcome must be the same.
    for (std::string args :
         {"--headless --data '" + data.string() + "'", "validate '" + data.string() + "'",
          "--data '" + data.string() + "' validate"}) {
        SCOPED_TRACE(args);
        // Validation plays nothing, so it takes no save folder.
        ScriptRun run =
            args.find("validate") == std::string::npos ? RunGame({}, args) : RunCommand({}, args);
        EXPECT_EQ(run.exitCode, 2);
        // The message gives the file, the path of the field inside it and the reason, which lets a
        // designer find the value.
        EXPECT_NE(run.stderrText.find("tuning.json: energy.startingEnergy: number overflow"),
                  std::string::npos)
            << run.stderrText;
    }
}

}  // namespace
