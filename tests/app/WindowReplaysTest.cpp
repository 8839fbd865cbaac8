// The window keeps the replays of its last battles in the save folder, and each plays back with
// every hash equal. The built-in player plays in the dummy video driver's window at x4, on
// waves of two enemies, so two battles take seconds. Run on the real binary.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(WindowReplays, TheLastBattlesAreKeptAndReplay) {
    auto data = ShippedDataCopy("window-replays-data");
    json levels = json::parse(ReadFile(data / "levels.json"));
    for (json& level : levels["levels"]) {
        level["waves"] =
            json::array({{{"spawnInterval", 0.5},
                          {"enemies", json::array({{{"enemyKey", "grunt"}, {"count", 2}}})}}});
    }
    std::ofstream(data / "levels.json") << levels.dump(2);
    auto save = SaveWith({{"battleSpeed", {{"int", 4}}}});
    auto logs = FreshDir("window-replays");

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::FILE* out = std::fopen((logs / "out.txt").c_str(), "w")) ::dup2(::fileno(out), 1);
        if (std::FILE* err = std::fopen((logs / "err.txt").c_str(), "w")) ::dup2(::fileno(err), 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ExecGame(
            {"--autoplay", "--battles", "9", "--data", data.string(), "--save-dir", save.string()});
    }
    ASSERT_GT(pid, 0);
    // A guard against a player that never plays, not a measure of speed: the first battle's
    // replay is kept when the second battle's scene loads, and the quit keeps the second.
    std::string out;
    for (int i = 0; i < 2400 && out.find("battle   2 ") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out = ReadFile(logs / "out.txt");
    }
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
