// The player's settings outlive the game: chosen in one run, they are what the next run plays
// with, on the real binary and its prefs.json.
#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// A press at a fraction of the width of a control whose canvas rectangle is `rect`.
std::string PressAt(const json& rect, double fraction) {
    const double x = rect[0].get<double>() + rect[2].get<double>() * fraction;
    const double y = rect[1].get<double>() + rect[3].get<double>() * 0.5;
    return json({{"cmd", "pointer"}, {"x", x}, {"y", y}}).dump();
}

TEST(SettingsScript, VolumesAndTheBattleSpeedChosenInOneRunHoldInTheNext) {
    ScriptRun first = RunScript({
        R"({"cmd":"tap","name":"SettingsButton"})",
        R"({"cmd":"object","name":"MusicVolumeSlider"})",
        R"({"cmd":"object","name":"EffectsVolumeSlider"})",
        R"({"cmd":"tap","name":"SpeedOption","index":1})",
    });
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.replies.size(), 4u);
    const json music = first.replies[1]["object"]["rect"];
    const json effects = first.replies[2]["object"]["rect"];
    EXPECT_EQ(SavedEntries(first.saveDir)["battleSpeed"], json({{"int", 2}}));

    ScriptRun second = RunScript(
        {
            R"({"cmd":"tap","name":"SettingsButton"})",
            PressAt(music, 0.3),
            PressAt(effects, 0.6),
            R"({"cmd":"tap","name":"SettingsCloseButton"})",
            R"({"cmd":"tap","name":"BattleButton"})",
            R"({"cmd":"state"})",
            R"({"cmd":"key","key":"F"})",
        },
        first.saveDir);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    ASSERT_EQ(second.replies.size(), 7u);
    EXPECT_EQ(second.replies[5]["state"]["battle"]["speedText"],
              "\xC3\x97"
              "2");

    ScriptRun third = RunScript({R"({"cmd":"state"})"}, first.saveDir);
    ASSERT_EQ(third.exitCode, 0) << third.stderrText;
    const json settings = third.replies[0]["state"]["settings"];
    EXPECT_NEAR(settings["musicVolume"].get<double>(), 0.3, 1e-4);
    EXPECT_NEAR(settings["effectsVolume"].get<double>(), 0.6, 1e-4);
    // The F key in the battle moved it on from x2.
    EXPECT_EQ(settings["battleSpeed"], 4);
    const json saved = SavedEntries(first.saveDir);
    EXPECT_TRUE(saved["musicVolume"].contains("float")) << saved;
    EXPECT_EQ(saved["battleSpeed"], json({{"int", 4}}));
}

}  // namespace
