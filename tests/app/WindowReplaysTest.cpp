// The window keeps the replays of its last battles in the save folder, and each plays back with
// every hash equal. The built-in player plays in the dummy video driver's window at x4, on
// waves of two enemies, so two battles take seconds. Run on the real binary.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "WindowRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(WindowReplays, TheLastBattlesAreKeptAndReplay) {
    auto data = OneShortWaveData("window-replays-data");
    auto save = SaveWith({{"battleSpeed", {{"int", 4}}}});
    auto logs = FreshDir("window-replays");

    const pid_t pid = StartWindowAutoplay(data, save, logs, 9);
    ASSERT_GT(pid, 0);
    // The first battle's replay is kept when the second battle's scene loads, and the quit
    // keeps the second.
    const std::string out = WaitForOutput(logs, "battle   2 ");
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 128 + SIGTERM) << ReadFile(logs / "err.txt");
    ASSERT_NE(out.find("battle   2 "), std::string::npos) << out;
    ASSERT_TRUE(std::filesystem::exists(save / "battle-2.replay"));
    for (const char* kept : {"battle-1.replay", "battle-2.replay"}) {
        SCOPED_TRACE(kept);
        ScriptRun replay = RunCommand(
            {}, "replay '" + (save / kept).string() + "' --data '" + data.string() + "'");
        EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(save);
    std::filesystem::remove_all(logs);
}

}  // namespace
