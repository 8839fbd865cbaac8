// Where --record writes: the recording goes into place whole at the end of the run, so an
// earlier one under that name survives a run that is refused; a path in the save folder, a
// device and a folder that cannot take the file are refused with the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "ScriptRunner.h"
#include "platform/FolderLock.h"

using namespace testing_support;

namespace {

const std::vector<std::string> kShortRun = {
    R"({"cmd":"tap","name":"BattleButton"})",
    R"({"cmd":"frames","n":120})",
};

std::string Record(const std::filesystem::path& file) {
    return "--headless --script - --record '" + file.string() + "'";
}

// Nothing but the recording itself is left beside it: no temporary file stays behind.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(ReplayRecording, ARefusedSecondGameLeavesTheFirstRecordingWhole) {
    const auto folder = FreshDir("record-busy");
    const auto file = folder / "run.replay";
    const ScriptRun first = RunGame(kShortRun, Record(file));
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    const std::string recorded = ReadFile(file);
    ASSERT_NE(recorded.find("\"end\""), std::string::npos);

    // The first game's folder is still busy (another game holds it) when a second one starts.
    platform::FolderLock busy;
    ASSERT_EQ(busy.Take(first.saveDir), platform::FolderLock::Result::TAKEN);
    const ScriptRun second = RunGame(kShortRun, Record(file), first.saveDir);
    EXPECT_EQ(second.exitCode, 2) << second.stderrText;
    EXPECT_EQ(ReadFile(file), recorded);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"run.replay"});
    const ScriptRun replay = RunCommand({}, "replay '" + file.string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;

    // Once the folder is free, a new run replaces the recording whole.
    busy = platform::FolderLock();
    const ScriptRun third = RunGame({R"({"cmd":"frames","n":30})"}, Record(file), first.saveDir);
    EXPECT_EQ(third.exitCode, 0) << third.stderrText;
    EXPECT_NE(ReadFile(file), recorded);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"run.replay"});
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(first.saveDir);
}

// A recording through a symbolic link replaces the file the link names; the link stays.
TEST(ReplayRecording, ALinkStaysALinkAndItsFileTakesTheRecording) {
    const auto folder = FreshDir("record-link");
    const auto file = folder / "kept" / "run.replay";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "an earlier recording\n";
    const auto link = folder / "latest.replay";
    std::filesystem::create_symlink(file, link);
    const ScriptRun run = RunGame(kShortRun, Record(link));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadFile(file).find("\"end\""), std::string::npos);
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"run.replay"});
    const ScriptRun replay = RunCommand({}, "replay '" + link.string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(run.saveDir);
}

// SIGTERM quits the game as the player's quit does, and the recording goes into place whole
// with it; until then only its temporary file is there.
TEST(ReplayRecording, ASignalledRunPutsItsWholeRecordingInPlace) {
    const auto folder = FreshDir("record-signal");
    const auto file = folder / "run.replay";
    const auto save = FreshDir("record-signal-save");
    {
        GameProcess game({"--save-dir", save.string(), "--record", file.string()},
                         (folder / "err.txt").string());
        ASSERT_EQ(game.Send(R"({"cmd":"frames","n":75})")["ok"], true);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM);
    }
    std::filesystem::remove(folder / "err.txt");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"run.replay"});
    const ScriptRun replay = RunCommand({}, "replay '" + file.string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(save);
}

struct BadTarget {
    const char* tag;
    // The path, given the run's save folder.
    std::function<std::filesystem::path(const std::filesystem::path&)> path;
    std::string error;
};

void PrintTo(const BadTarget& c, std::ostream* out) { *out << c.tag; }

const BadTarget kBadTargets[] = {
    {"TheLiveSave", [](const auto& save) { return save / "prefs.json"; },
     "is inside the save folder"},
    {"BelowTheSave", [](const auto& save) { return save / "." / "replays" / ".." / "x.replay"; },
     "is inside the save folder"},
    {"DevFull", [](const auto&) { return std::filesystem::path("/dev/full"); },
     "it is a device, not a regular file"},
    {"AFolder", [](const auto& save) { return save.parent_path(); },
     "it is a folder, not a regular file"},
    {"NoSuchFolder",
     [](const auto&) { return std::filesystem::path("/no/such/folder/run.replay"); },
     "run.replay: No such file or directory"},
    {"AFifo",
     [](const auto&) {
         const auto fifo = FreshDir("record-fifo") / "run.replay";
         ::mkfifo(fifo.c_str(), 0600);
         return fifo;
     },
     "it is a FIFO, not a regular file"},
};

class RecordTarget : public ::testing::TestWithParam<BadTarget> {};

TEST_P(RecordTarget, IsRefusedWithTheReasonAndTheSaveUntouched) {
    const auto save = SaveWith({{"gems", {{"float", 321.5}}}});
    const std::string before = ReadFile(save / "prefs.json");
    const std::filesystem::path target = GetParam().path(save);
    const ScriptRun run = RunGame(kShortRun, Record(target), save);
    EXPECT_EQ(run.exitCode, 2) << run.stderrText;
    EXPECT_NE(run.stderrText.find(GetParam().error), std::string::npos) << run.stderrText;
    EXPECT_TRUE(run.replies.empty());
    EXPECT_EQ(ReadFile(save / "prefs.json"), before);
    std::filesystem::remove_all(save);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordTarget, ::testing::ValuesIn(kBadTargets),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
