// Leaving a battle at once, as a script would do it again and again: the gems on disk stay as
// they were, through the retreat and into the next run of the game.
#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(RetreatScript, ARetreatAtOnceLeavesTheGemsOnDiskAsTheyWere) {
    const json entries = {{"gems", {{"float", 30.0}}}, {"startGold", {{"int", 2}}}};
    const auto save = SaveWith(entries);
    ScriptRun first = RunScript(
        {
            R"({"cmd":"tap","name":"BattleButton"})",
            R"({"cmd":"state"})",
            R"({"cmd":"tap","name":"RetreatButton"})",
            R"({"cmd":"frames","n":2})",
            R"({"cmd":"tap","name":"BattleButton"})",
            R"({"cmd":"tap","name":"RetreatButton"})",
            R"({"cmd":"frames","n":2})",
            R"({"cmd":"quit"})",
        },
        save);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.replies.size(), 8u);
    const json& battle = first.replies[1]["state"];
    ASSERT_GT(battle["coins"].get<double>(), 0.0) << "the starting coins are in hand";
    EXPECT_EQ(battle["battle"]["retreatGems"], 0.0);
    for (int i : {2, 5}) EXPECT_EQ(first.replies[i]["clicked"], true) << i;
    EXPECT_EQ(SavedEntries(save)["gems"], json({{"float", 30.0}}));

    ScriptRun second = RunScript({R"({"cmd":"state"})"}, save);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.replies[0]["state"]["gems"], 30.0);
}

}  // namespace
