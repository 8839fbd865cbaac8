#include <gtest/gtest.h>

#include <regex>

#include "ScriptRunner.h"

using namespace testing_support;

namespace {

TEST(Autoplay, PlaysBattlesAndPrintsALinePerBattleAndASummary) {
    ScriptRun run = RunGame({}, "--headless --autoplay --battles 2 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::regex line(R"(battle +\d+ +level +\d+ .*(victory|defeat) .*kills +\d+ .*gems \+.* s)");
    int lines = 0;
    std::istringstream out(run.stdoutText);
    for (std::string l; std::getline(out, l);) lines += std::regex_search(l, line);
    EXPECT_EQ(lines, 2) << run.stdoutText;
    EXPECT_NE(run.stdoutText.find("summary: 2 battles"), std::string::npos);
    // The first level is won by the built-in player and pays its gems.
    EXPECT_NE(run.stdoutText.find("level  0 (Mossy Road)     victory"), std::string::npos)
        << run.stdoutText;
}

TEST(Autoplay, TheScriptHandsTheBattleToTheBuiltInPlayer) {
    ScriptRun run = RunScript({
        R"({"cmd":"tap","name":"BattleButton"})",
        R"({"cmd":"autoplay","on":true,"scope":"battle"})",
        R"({"cmd":"until","path":"battle.result","equals":"victory","maxFrames":9000})",
        R"({"cmd":"state"})",
        R"({"cmd":"autoplay","on":false})",
        R"({"cmd":"autoplay","on":true,"scope":"everything"})",
    });
    ASSERT_EQ(run.replies.size(), 6u);
    EXPECT_EQ(run.replies[2]["ok"], true) << run.replies[2].dump();
    const auto& state = run.replies[3]["state"];
    EXPECT_GT(state["battle"]["kills"].get<int>(), 0);
    EXPECT_GT(state["gems"].get<double>(), 0.0);
    // Scope "battle" does not move on by itself: the victory panel is still up.
    EXPECT_EQ(state["prefs"]["LevelIndex"], 0);
    EXPECT_EQ(run.replies[5]["ok"], false);
}

}  // namespace
