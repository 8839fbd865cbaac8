/*
 * Runs the whole program from outside: RunScript feeds it lines of JSON commands, RunGame starts
 * it with command line options, and both hand back the exit code, the output and the save
 * directory. Replies come back in the order of the commands, so the tests pick them by index and
 * must count only the lines that get an answer. What the player would see is read from the "state"
 * replies, and what survives the process from prefs.json once the run is over. A test that needs
 * an earlier save passes in a directory, and passing the same one twice chains two runs.
 */
#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(GameFlowScript, FreshSaveStartsAtChapterOneAndTheBattleButtonStartsBattleOne) {
    ScriptRun run = RunScript({
        R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"BattleButton"})",
        R"({"cmd":"state"})",
        R"({"cmd":"key","key":"A"})",
        R"({"cmd":"state"})",
        R"({"cmd":"quit"})",
    });
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Fatal, because the indexing below would read past the end if a reply were missing. The quit
    // command is answered too, hence six.
    ASSERT_EQ(run.replies.size(), 6u);
    const json& fresh = run.replies[0]["state"];
    EXPECT_EQ(fresh["prefs"]["LevelIndex"], 0);
    EXPECT_EQ(fresh["level"]["chapterText"], "CHAPTER 1");
    EXPECT_FALSE(fresh["level"]["name"].get<std::string>().empty());
    EXPECT_EQ(run.replies[1]["clicked"], true);
    EXPECT_EQ(run.replies[2]["state"]["level"]["battleText"], "Battle 1");
    const json& after = run.replies[4]["state"];
    // Gems are measured from the fresh state, so the tap and the key together must add exactly 55.
    // Coins are measured from the state just before the key, so only the key's own effect counts.
    EXPECT_DOUBLE_EQ(after["gems"].get<double>() - fresh["gems"].get<double>(), 55.0);
    EXPECT_DOUBLE_EQ(after["coins"].get<double>() - run.replies[2]["state"]["coins"].get<double>(),
                     55.0);

    json saved = json::parse(ReadFile(run.saveDir / "prefs.json"));
    EXPECT_EQ(saved["version"], 1);
    // On disk each entry wraps its value in its type, so a whole number stored as a float would
    // fail here.
    EXPECT_EQ(saved["entries"]["LevelIndex"], json({{"int", 0}}));
    EXPECT_TRUE(saved["entries"]["gems"].contains("float"));
}

TEST(GameFlowScript, WithAnEmptyDeckTheFirstTapOnTheBattleButtonStartsNothing) {
    // A later launch whose collection has no monster in the deck.
    const json entries = {
        {"FirstOpenGame", {{"int", 1}}},
        {"Inventory",
         {{"string",
           R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":false},{"uniqueId":301,"level":0,"equipped":false}]})"}}}};
    // The 30 frames between the two rounds show that the button stays blocked, not merely that it
    // is late on the first frame. Taps are replies 0 and 3, states 1 and 4.
    ScriptRun run = RunScript(
        {
            R"({"cmd":"tap","name":"BattleButton"})",
            R"({"cmd":"state"})",
            R"({"cmd":"frames","n":30})",
            R"({"cmd":"tap","name":"BattleButton"})",
            R"({"cmd":"state"})",
        },
        SaveWith(entries));
    ASSERT_EQ(run.replies.size(), 5u) << run.stdoutText;
    for (int i : {0, 3}) {
        // A refused tap is still "ok": the command was carried out, and "clicked" tells that
        // nothing was pressed.
        EXPECT_EQ(run.replies[i],
                  json({{"ok", true}, {"clicked", false}, {"reason", "not interactable"}}))
            << i;
    }
    for (int i : {1, 4}) {
        const json& state = run.replies[i]["state"];
        EXPECT_EQ(state["battle"]["started"], false) << i;
        EXPECT_EQ(state["ui"]["battleButtonInteractable"], false) << i;
        EXPECT_TRUE(state["deck"].empty()) << i;
        EXPECT_EQ(state["level"]["battleText"], "") << i;
    }
}

TEST(GameFlowScript, WithAMonsterInTheDeckTheBattleButtonWorksFromTheFirstFrame) {
    ScriptRun run = RunScript({
        R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"BattleButton"})",
        R"({"cmd":"state"})",
    });
    ASSERT_EQ(run.replies.size(), 3u) << run.stdoutText;
    EXPECT_EQ(run.replies[0]["state"]["frame"], 1);
    EXPECT_EQ(run.replies[0]["state"]["ui"]["battleButtonInteractable"], true);
    EXPECT_EQ(run.replies[1]["clicked"], true);
    EXPECT_EQ(run.replies[2]["state"]["battle"]["started"], true);
}

TEST(GameFlowScript, ACollectionWithoutTheFirstLaunchMarkIsKeptAsideBeforeTheStarters) {
    // A save copied from another device: its collection, but no "FirstOpenGame".
    const std::string collection =
        R"({"monsterList":[{"uniqueId":103,"level":4,"equipped":true},{"uniqueId":201,"level":2,"equipped":false}]})";
    ScriptRun run =
        RunScript({R"({"cmd":"state"})"}, SaveWith({{"Inventory", {{"string", collection}}}}));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const json& state = run.replies.at(0)["state"];
    // The copy has to match the old record character for character, levels and equipped flags
    // included.
    EXPECT_EQ(state["prefs"]["Inventory.replaced-0"], collection);
    EXPECT_EQ(state["prefs"]["FirstOpenGame"], 1);
    ASSERT_EQ(state["inventory"].size(), 2u);
    EXPECT_EQ(state["inventory"][0]["id"], 101);
    EXPECT_EQ(state["inventory"][1]["id"], 301);
    // Both starters are owned, but only 101 is in the deck.
    EXPECT_EQ(state["deck"], json::array({101}));
    EXPECT_NE(run.stderrText.find("first launch"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("\"Inventory.replaced-0\""), std::string::npos) << run.stderrText;
    // On disk too, so the collection can be brought back by hand.
    json saved = json::parse(ReadFile(run.saveDir / "prefs.json"));
    EXPECT_EQ(saved["entries"]["Inventory.replaced-0"], json({{"string", collection}}));
}

TEST(GameFlowScript, AnEmptyOrMissingCollectionRecordGivesTheStartersBack) {
    // A later launch without a gem and without a monster: nothing could be bought or fought.
    const std::string empty = R"({"monsterList":[]})";
    struct Case {
        const char* label;
        json entries;
        const char* notice;
        bool keptAside;
    };
    // The two cases differ in whether a record exists at all: an empty one is copied aside before
    // it is replaced, while a missing one leaves nothing to copy and gives another notice.
    const Case cases[] = {
        {"empty record",
         {{"FirstOpenGame", {{"int", 1}}},
          {"gems", {{"float", 0.0}}},
          {"Inventory", {{"string", empty}}}},
         "no monster to play with",
         true},
        {"no record",
         {{"FirstOpenGame", {{"int", 1}}}, {"gems", {{"float", 0.0}}}},
         "the saved collection is missing",
         false},
    };
    for (const Case& c : cases) {
        // Adds the case label to every failure in this pass. A fatal failure still ends the whole
        // test, so the second case would then not run.
        SCOPED_TRACE(c.label);
        ScriptRun run = RunScript(
            {
                R"({"cmd":"state"})",
                R"({"cmd":"tap","name":"BattleButton"})",
                R"({"cmd":"state"})",
            },
            SaveWith(c.entries));
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.replies.size(), 3u) << run.stdoutText;
        const json& state = run.replies[0]["state"];
        // The starters come back without any gems being added to the purse.
        EXPECT_EQ(state["gems"], 0.0);
        ASSERT_EQ(state["inventory"].size(), 2u);
        EXPECT_EQ(state["inventory"][0]["id"], 101);
        EXPECT_EQ(state["inventory"][1]["id"], 301);
        EXPECT_EQ(state["deck"], json::array({101}));
        EXPECT_NE(run.stderrText.find(c.notice), std::string::npos) << run.stderrText;
        // The player can play again.
        EXPECT_EQ(run.replies[1]["clicked"], true);
        EXPECT_EQ(run.replies[2]["state"]["battle"]["started"], true);
        // The aside copy, when there was a record, and the starters are on disk.
        const json saved = SavedEntries(run.saveDir);
        if (c.keptAside) {
            EXPECT_EQ(state["prefs"]["Inventory.bad-0"], empty);
            EXPECT_NE(run.stderrText.find("\"Inventory.bad-0\""), std::string::npos)
                << run.stderrText;
            EXPECT_EQ(saved["Inventory.bad-0"], json({{"string", empty}}));
        }
        // The record is JSON text held in a string inside the JSON file, so it has to be parsed a
        // second time.
        const json record = json::parse(saved["Inventory"]["string"].get<std::string>());
        EXPECT_EQ(record["monsterList"].size(), 2u);
    }
}

TEST(GameFlowScript, BadLinesAreAnsweredAndTheScriptGoesOnButFails) {
    ScriptRun run = RunScript({
        "not json",
        "",
        "# a comment",
        R"({"cmd":"warp"})",
        R"({"cmd":"tap","name":"NoSuchButton"})",
        R"({"cmd":"frames","n":3})",
    });
    // One failed command is enough for exit code 1, even though the last command succeeded.
    EXPECT_EQ(run.exitCode, 1);
    // Six lines give four replies: the empty line and the comment are passed over without an
    // answer, so "warp" is reply 1 and the last command reply 3.
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_EQ(run.replies[0]["ok"], false);
    EXPECT_EQ(run.replies[1]["error"], "unknown command 'warp'");
    EXPECT_EQ(run.replies[2]["error"], "no active control named NoSuchButton");
    EXPECT_EQ(run.replies[3]["ok"], true);
    // The three rejected lines run no frame, so the count is 1 + 3 = 4.
    EXPECT_EQ(run.replies[3]["frame"], 4);  // the first frame ran before the script
}

TEST(GameFlowScript, TheSavedProgressCarriesIntoTheNextRun) {
    auto save = FreshDir("carry");
    // No quit command here: the script simply ends, and the gems must have reached the disk all
    // the same.
    ScriptRun first = RunScript({R"({"cmd":"key","key":"A"})"}, save);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ScriptRun second = RunScript({R"({"cmd":"state"})"}, save);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    const json& state = second.replies[0]["state"];
    // At least 55 rather than exactly, since the gems a new save begins with come on top of what
    // the key gives.
    EXPECT_GE(state["gems"].get<double>(), 55.0);
    EXPECT_EQ(state["coins"], 0.0);  // the first frame zeroes what the last run left
}

TEST(GameFlowScript, UntilRunsFramesUntilTheValueOrTimesOut) {
    // The first wait starts at frame 1 and ends on frame 30, well inside its limit of 100. The
    // second asks for a text that never shows on the home screen, so it gives up after 5 frames
    // and answers with an error.
    ScriptRun run = RunScript({
        R"({"cmd":"until","path":"frame","equals":30,"maxFrames":100})",
        R"({"cmd":"until","path":"level.battleText","equals":"Battle 9","maxFrames":5})",
    });
    ASSERT_EQ(run.replies.size(), 2u);
    EXPECT_EQ(run.replies[0]["ok"], true);
    EXPECT_EQ(run.replies[0]["frame"], 30);
    EXPECT_EQ(run.replies[1]["error"], "timeout");
}

TEST(CommandLine, ScreenshotHelpAndBadArguments) {
    auto dir = FreshDir("shot");
    ScriptRun shot =
        RunGame({}, "--screenshot '" + (dir / "home.png").string() + "' --frames 2", dir);
    EXPECT_EQ(shot.exitCode, 0) << shot.stderrText;
    // Only tells a real picture from an empty or cut-off file; the content is not looked at. A
    // missing file makes file_size throw, which fails the test as well.
    EXPECT_GT(std::filesystem::file_size(dir / "home.png"), 1000u);

    EXPECT_EQ(RunGame({}, "--help").exitCode, 0);
    ScriptRun bad = RunGame({}, "--seed banana");
    // Bad arguments end with 2, which keeps them apart from the 1 of a script with failed
    // commands.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.stderrText.find("--seed"), std::string::npos);
}

TEST(CommandLine, BrokenDataStopsTheStartNamingFileAndField) {
    // The edit goes into a copy, so the shipped data stays intact for the other tests.
    auto data = ShippedDataCopy("data");
    json tuning = json::parse(ReadFile(data / "tuning.json"));
    tuning["results"]["victoryPanel"]["howMuchCoinConvertToGem"] = 0;
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the game reads it.
    std::ofstream(data / "tuning.json") << tuning.dump(2);

    ScriptRun run = RunGame({}, "--headless --data '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("tuning.json"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("howMuchCoinConvertToGem"), std::string::npos);
    // The validate command must refuse the same folder with the same exit code as a real start.
    ScriptRun validate = RunGame({}, "validate '" + data.string() + "'");
    EXPECT_EQ(validate.exitCode, 2);
}

TEST(CommandLine, HeadlessRunPrintsTheHomeScreen) {
    ScriptRun run = RunGame({}, "--headless --frames 2");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stdoutText.find("CHAPTER 1"), std::string::npos) << run.stdoutText;
    // The control's name and its label are printed together, so this checks both the button and
    // the text on it.
    EXPECT_NE(run.stdoutText.find("BattleButton: [BATTLE]"), std::string::npos);
}

}  // namespace
