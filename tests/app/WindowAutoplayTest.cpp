// The built-in player in a window (the dummy video driver's), for a person to watch: it plays,
// prints each battle's line as the headless report does, and the battle speed the player chose
// holds for it too. Run on the real binary.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "WindowRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(WindowAutoplay, TheBuiltInPlayerPlaysInTheWindowAndReportsItsBattles) {
    // One short wave, watched at x4, so the battle is over in a few seconds of real time.
    auto data = OneShortWaveData("window-autoplay-data");
    auto save = SaveWith({{"battleSpeed", {{"int", 4}}}});
    auto logs = FreshDir("window-autoplay");

    const pid_t pid = StartWindowAutoplay(data, save, logs, 1);
    ASSERT_GT(pid, 0);
    const std::string out = WaitForOutput(logs, "skills:");
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 128 + SIGTERM) << ReadFile(logs / "err.txt");
    EXPECT_EQ(out.rfind("battle   1  CHAPTER 1  (", 0), 0u) << out;
    EXPECT_NE(out.find(" victory "), std::string::npos) << out;
    // The window's player keeps to the player's save folder when one is named.
    EXPECT_EQ(SavedEntries(save)["battleSpeed"], json({{"int", 4}}));
}

}  // namespace
