// The built-in player in a window (the dummy video driver's), for a person to watch: it plays,
// prints each battle's line as the headless report does, and the battle speed the player chose
// holds for it too. Run on the real binary.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(WindowAutoplay, TheBuiltInPlayerPlaysInTheWindowAndReportsItsBattles) {
    // One short wave, watched at x4, so the battle is over in a few seconds of real time.
    auto data = ShippedDataCopy("window-autoplay-data");
    json levels = json::parse(ReadFile(data / "levels.json"));
    for (json& level : levels["levels"]) {
        level["waves"] =
            json::array({{{"spawnInterval", 0.5},
                          {"enemies", json::array({{{"enemyKey", "grunt"}, {"count", 2}}})}}});
    }
    std::ofstream(data / "levels.json") << levels.dump(2);
    auto save = SaveWith({{"battleSpeed", {{"int", 4}}}});
    auto logs = FreshDir("window-autoplay");

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::FILE* out = std::fopen((logs / "out.txt").c_str(), "w")) ::dup2(::fileno(out), 1);
        if (std::FILE* err = std::fopen((logs / "err.txt").c_str(), "w")) ::dup2(::fileno(err), 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ExecGame(
            {"--autoplay", "--battles", "1", "--data", data.string(), "--save-dir", save.string()});
    }
    ASSERT_GT(pid, 0);
    // A guard against a player that never plays, not a measure of speed.
    std::string out;
    for (int i = 0; i < 2400 && out.find("skills:") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out = ReadFile(logs / "out.txt");
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 128 + SIGTERM) << ReadFile(logs / "err.txt");
    EXPECT_EQ(out.rfind("battle   1  CHAPTER 1  (", 0), 0u) << out;
    EXPECT_NE(out.find(" victory "), std::string::npos) << out;
    // The window's player keeps to the player's save folder when one is named.
    EXPECT_EQ(SavedEntries(save)["battleSpeed"], json({{"int", 4}}));
}

}  // namespace
