#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ScriptRunner.h"

using namespace testing_support;

namespace {

bool IsWholeNumber(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "battle   1  CHAPTER 1  (Mossy Road)     victory  Wave 3/3   kills  20  coins   294.0  gems +
// 148.0    66.0 s": the words in that order, whatever the spacing and the level's name. The
// level is named as the home screen names it.
bool IsBattleLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    auto after = [&](const std::string& word) {
        auto it = std::find(w.begin(), w.end(), word);
        return it == w.end() || it + 1 == w.end() ? std::string() : *(it + 1);
    };
    const bool result = std::find(w.begin(), w.end(), "victory") != w.end() ||
                        std::find(w.begin(), w.end(), "defeat") != w.end();
    return w.size() > 4 && w[0] == "battle" && IsWholeNumber(w[1]) && w[2] == "CHAPTER" &&
           IsWholeNumber(w[3]) && result && IsWholeNumber(after("kills")) &&
           after("gems").rfind('+', 0) == 0 && w.back() == "s";
}

TEST(Autoplay, PlaysBattlesAndPrintsALinePerBattleAndASummary) {
    ScriptRun run = RunGame({}, "--headless --autoplay --battles 2 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int lines = 0;
    std::istringstream out(run.stdoutText);
    for (std::string l; std::getline(out, l);) lines += IsBattleLine(l);
    EXPECT_EQ(lines, 2) << run.stdoutText;
    EXPECT_NE(run.stdoutText.find("summary: 2 battles"), std::string::npos);
    // The first level is won by the built-in player and pays its gems.
    EXPECT_NE(run.stdoutText.find("CHAPTER 1  (Mossy Road)     victory"), std::string::npos)
        << run.stdoutText;
    // The levels count as the home screen counts them, the summary's furthest too.
    EXPECT_NE(run.stdoutText.find("battle   2  CHAPTER 2  ("), std::string::npos);
    EXPECT_NE(run.stdoutText.find("furthest CHAPTER 2,"), std::string::npos);
    // A named save folder is the one played in.
    EXPECT_EQ(run.stderrText.find("throw-away"), std::string::npos) << run.stderrText;
    EXPECT_TRUE(std::filesystem::exists(run.saveDir / "prefs.json"));
}

// Before its battle the built-in player spends the gems on the home screen, with its taps: the
// three Skeletons merge, the result goes into the deck, packs are bought and levels paid, and
// the summary shows the collection it made.
TEST(Autoplay, BetweenBattlesItMergesEquipsBuysPacksAndLevelsUpTheDeck) {
    const std::string collection =
        R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true},)"
        R"({"uniqueId":301,"level":0,"equipped":true},{"uniqueId":101,"level":3,"equipped":false},)"
        R"({"uniqueId":101,"level":1,"equipped":false}]})";
    const auto save = SaveWith({{"FirstOpenGame", {{"int", 1}}},
                                {"gems", {{"float", 1000.0}}},
                                {"Inventory", {{"string", collection}}}});
    ScriptRun run = RunGame({}, "--headless --autoplay --battles 1 --seed 1", save);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int packs = -1, merges = -1, levelUps = -1;
    const std::size_t home = run.stdoutText.find("home: ");
    ASSERT_NE(home, std::string::npos) << run.stdoutText;
    ASSERT_EQ(
        std::sscanf(run.stdoutText.c_str() + home, "home: %d packs bought, %d merges, %d level-ups",
                    &packs, &merges, &levelUps),
        3)
        << run.stdoutText;
    EXPECT_GE(merges, 1);
    EXPECT_GE(packs, 1);
    EXPECT_GE(levelUps, 1);
    EXPECT_NE(run.stdoutText.find("collection: "), std::string::npos);
    EXPECT_NE(run.stdoutText.find("Skeleton UNCOMMON"), std::string::npos) << run.stdoutText;

    // What it bought is saved: the merged Skeleton sits in the deck, and the gems were spent.
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(save / "prefs.json"));
    const std::string record = saved["entries"]["Inventory"]["string"];
    EXPECT_NE(record.find(R"("uniqueId":102)"), std::string::npos) << record;
    EXPECT_GE(saved["entries"]["NewMonster"]["int"].get<int>(), packs);
}

// Under each battle's line the skills chosen in it, and a count of them all at the end.
TEST(Autoplay, ItChoosesSkillsAndTellsWhichInEachBattleAndInTheSummary) {
    ScriptRun run = RunGame({}, "--headless --autoplay --battles 3 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> lines;
    std::istringstream out(run.stdoutText);
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    int battles = 0, chosen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsBattleLine(lines[i])) continue;
        ++battles;
        ASSERT_LT(i + 1, lines.size());
        std::istringstream next(lines[i + 1]);
        std::string word;
        next >> word;
        EXPECT_EQ(word, "skills:") << lines[i + 1];
        // "skills: Thick Bones (10), Ember Oil (Free)": one price in brackets per skill.
        for (char c : lines[i + 1]) chosen += c == '(';
    }
    EXPECT_EQ(battles, 3) << run.stdoutText;
    // Every shipped level offers at least one skill before its last wave.
    EXPECT_GE(chosen, 3) << run.stdoutText;
    const std::string summary = "skills chosen: " + std::to_string(chosen) + ":";
    EXPECT_NE(run.stdoutText.find(summary), std::string::npos) << run.stdoutText;
}

TEST(Autoplay, WithoutANamedSaveFolderItPlaysInAThrowAwayOneAndLeavesTheRealSaveAlone) {
    const auto root = FreshDir("home");
    for (const char* dir : {"tmp", "home", "xdg"}) std::filesystem::create_directories(root / dir);
    const std::string environment = "env -u LANEKEEP_SAVE_DIR TMPDIR='" + (root / "tmp").string() +
                                    "' HOME='" + (root / "home").string() + "' XDG_DATA_HOME='" +
                                    (root / "xdg").string() + "'";
    ScriptRun run = RunCommand({}, "--headless --autoplay --battles 1 --seed 1", environment);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // A fresh save: the built-in player starts at the first level.
    EXPECT_NE(run.stdoutText.find("CHAPTER 1  (Mossy Road)     victory"), std::string::npos)
        << run.stdoutText;
    // It says where it played, and that folder is gone again.
    const std::string said = "using a throw-away save folder " + (root / "tmp").string() + "/";
    EXPECT_NE(run.stderrText.find(said), std::string::npos) << run.stderrText;
    EXPECT_TRUE(std::filesystem::is_empty(root / "tmp"));
    // The real save folder ($XDG_DATA_HOME/lanekeep, else ~/.local/share/lanekeep) is untouched.
    EXPECT_TRUE(std::filesystem::is_empty(root / "xdg"));
    EXPECT_TRUE(std::filesystem::is_empty(root / "home"));

    // A folder named by the environment is used as it stands.
    const auto named = root / "named";
    ScriptRun kept = RunCommand({}, "--headless --autoplay --battles 1 --seed 1",
                                environment + " LANEKEEP_SAVE_DIR='" + named.string() + "'");
    ASSERT_EQ(kept.exitCode, 0) << kept.stderrText;
    EXPECT_EQ(kept.stderrText.find("throw-away"), std::string::npos) << kept.stderrText;
    // The battle's gems were saved there.
    const nlohmann::json saved =
        nlohmann::json::parse(ReadFile(named / "prefs.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << kept.stderrText;
    EXPECT_GT(saved["entries"]["gems"]["float"].get<double>(), 0.0);
    std::filesystem::remove_all(root);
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
    // It chose the skills offered on the way: no offer is left waiting.
    EXPECT_TRUE(state["battle"]["skillOffer"].is_null());
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(run.replies[5]["ok"], false);
}

}  // namespace
