#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Returns a reference into `run`, which must outlive it. The reply must be that of a state
// command, since others aren't known here to carry a "state".
const json& Tutorial(const ScriptRun& run, std::size_t reply) {
    return run.replies[reply]["state"]["tutorial"];
}

// Builds the object that "pointsAt" is compared with: the control's name, and its index among
// controls of that name.
json PointsAt(const std::string& name, int index = 0) { return {{"name", name}, {"index", index}}; }

TEST(TutorialScript, AFreshSaveShowsTheFirstBattleOverlayOnItsFirstLoadAndNeverAgain) {
    ScriptRun first =
        RunScript({R"({"cmd":"state"})", R"({"cmd":"tap","name":"TutorialOverlayButton"})",
                   R"({"cmd":"state"})", R"({"cmd":"key","key":"H"})", R"({"cmd":"state"})"});
    ASSERT_EQ(first.replies.size(), 5u) << first.stderrText;
    EXPECT_EQ(first.exitCode, 0) << first.stdoutText;
    const json& shown = Tutorial(first, 0);
    EXPECT_EQ(shown["battleOverlay"], true);
    EXPECT_EQ(shown["hand"], "TutorialBattleHand");
    EXPECT_EQ(shown["pointsAt"], PointsAt("BattleButton"));
    EXPECT_EQ(shown["tutDeck"], nullptr);
    EXPECT_EQ(shown["step"], 0);
    // The flag is already 1 in the reply that shows the overlay, before the tap that dismisses it.
    EXPECT_EQ(first.replies[0]["state"]["prefs"]["FirstTutorialBattle"], 1);
    EXPECT_EQ(Tutorial(first, 2)["battleOverlay"], false);
    EXPECT_EQ(Tutorial(first, 2)["hand"], nullptr);
    // The on-screen hand is a separate thing, shown and hidden with H.
    EXPECT_EQ(Tutorial(first, 2)["pointerHand"], false);
    EXPECT_EQ(Tutorial(first, 4)["pointerHand"], true);

    // A new run on the same folder, so only what was saved can tell it that the overlay has been
    // shown.
    ScriptRun later = RunScript(
        {R"({"cmd":"state"})", R"({"cmd":"tap","name":"TutorialOverlayButton"})"}, first.saveDir);
    ASSERT_EQ(later.replies.size(), 2u) << later.stderrText;
    EXPECT_EQ(Tutorial(later, 0)["battleOverlay"], false);
    EXPECT_EQ(Tutorial(later, 0)["hand"], nullptr);
    EXPECT_EQ(later.replies[1]["ok"], false);  // there is no overlay to dismiss
}

TEST(TutorialScript, AfterTheFirstDefeatTheDeckArrowLeadsThroughTheCardTutorialOnce) {
    ScriptRun run = RunScript({
        R"({"cmd":"tap","name":"TutorialOverlayButton"})",  // 0
        R"({"cmd":"tap","name":"BattleButton"})",
        // No card played: the castle falls.
        R"({"cmd":"until","path":"battle.result","equals":"defeat","maxFrames":20000})",
        R"({"cmd":"state"})",
        // The scene reloads at the end of the tap's frame; the next frame is its first.
        R"({"cmd":"tap","name":"RestartButton"})", R"({"cmd":"frames","n":1})",
        R"({"cmd":"state"})",  // 6: the home screen again
        R"({"cmd":"tap","name":"TutorialDeckButton"})", R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"InventoryCard","index":0})", R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"LevelUpButton"})", R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"EquipButton"})", R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"TutorialDeckButton"})",
        R"({"cmd":"state"})",  // 16
    });
    ASSERT_EQ(run.replies.size(), 17u) << run.stderrText;
    EXPECT_EQ(run.exitCode, 0) << run.stdoutText;

    const json& lost = run.replies[3]["state"];
    ASSERT_EQ(lost["battle"]["result"], "defeat");
    EXPECT_EQ(lost["tutorial"]["tutDeck"], 1);
    EXPECT_EQ(lost["tutorial"]["deckArrow"], false);  // the home screen is not up yet

    const json& home = run.replies[6]["state"];
    EXPECT_EQ(home["tutorial"]["tutDeck"], 2);
    EXPECT_EQ(home["tutorial"]["deckArrow"], true);
    EXPECT_EQ(home["tutorial"]["battleOverlay"], false);
    const double gemsBefore = home["gems"].get<double>();
    ASSERT_LT(gemsBefore, 50.0);

    const json& step1 = run.replies[8]["state"];
    EXPECT_EQ(step1["tutorial"]["step"], 1);
    EXPECT_EQ(step1["tutorial"]["hand"], "CardTutHand");
    // The deck has room and the second starter waits in the list: the hand shows it.
    EXPECT_EQ(step1["tutorial"]["pointsAt"], PointsAt("InventoryCard", 0));
    EXPECT_EQ(step1["tutorial"]["tutDeck"], 0);
    EXPECT_EQ(step1["tutorial"]["deckArrow"], false);
    EXPECT_EQ(step1["gems"], 50.0);
    // The control under the arrow is the cards tab, and the tutorial opens it.
    EXPECT_EQ(home["ui"]["tab"], "Home");
    EXPECT_EQ(step1["ui"]["tab"], "Collection");

    const json& step2 = run.replies[10]["state"];
    EXPECT_EQ(step2["detail"]["open"], true);
    EXPECT_EQ(step2["tutorial"]["step"], 2);
    EXPECT_EQ(step2["tutorial"]["hand"], "LevelUpSelectHand");
    EXPECT_EQ(step2["tutorial"]["pointsAt"], PointsAt("LevelUpButton"));

    const json& step3 = run.replies[12]["state"];
    EXPECT_EQ(step3["inventory"][1]["name"], "Naga");
    EXPECT_EQ(step3["inventory"][1]["level"], 1);
    EXPECT_LT(step3["gems"].get<double>(), 50.0);  // the level-up was paid
    EXPECT_EQ(step3["tutorial"]["step"], 3);
    EXPECT_EQ(step3["tutorial"]["hand"], "EquipHand");
    // The monster waits outside the deck, so the hand shows how it joins.
    EXPECT_EQ(step3["tutorial"]["pointsAt"], PointsAt("EquipButton"));

    const json& done = run.replies[14]["state"];
    EXPECT_EQ(done["detail"]["open"], false);
    EXPECT_EQ(done["inventory"][1]["equipped"], true);
    EXPECT_EQ(done["deck"].size(), 2u);
    EXPECT_EQ(done["tutorial"]["step"], 0);
    EXPECT_EQ(done["tutorial"]["hand"], nullptr);
    EXPECT_EQ(done["tutorial"]["tutDeck"], 0);
    EXPECT_EQ(done["prefs"]["TutDeck"], 0);
    // Its control stays, but the tutorial does not run again.
    EXPECT_EQ(run.replies[15]["clicked"], true);
    EXPECT_EQ(Tutorial(run, 16)["step"], 0);
    EXPECT_EQ(run.replies[16]["state"]["gems"], done["gems"]);

    ScriptRun later = RunScript({R"({"cmd":"state"})"}, run.saveDir);
    ASSERT_EQ(later.replies.size(), 1u) << later.stderrText;
    EXPECT_EQ(Tutorial(later, 0)["tutDeck"], 0);
    EXPECT_EQ(Tutorial(later, 0)["deckArrow"], false);
    EXPECT_EQ(Tutorial(later, 0)["battleOverlay"], false);
}

TEST(TutorialScript, TheBuiltInPlayerPlaysThroughTheOverlayAndFollowsTheCardTutorial) {
    const std::vector<std::string> script = {R"({"cmd":"autoplay","on":true,"scope":"all"})",
                                             R"({"cmd":"frames","n":40})", R"({"cmd":"state"})"};
    ScriptRun fresh = RunScript(script);
    ASSERT_EQ(fresh.replies.size(), 3u) << fresh.stderrText;
    EXPECT_EQ(Tutorial(fresh, 2)["battleOverlay"], false);
    EXPECT_EQ(fresh.replies[2]["state"]["battle"]["started"], true);

    // A save the first defeat has armed: the Skeleton in the deck, 20 gems.
    const std::string collection = R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true},)"
                                   R"({"uniqueId":301,"level":0,"equipped":false}]})";
    ScriptRun armed = RunScript(script, SaveWith({{"FirstOpenGame", {{"int", 1}}},
                                                  {"FirstTutorialBattle", {{"int", 1}}},
                                                  {"TutDeck", {{"int", 1}}},
                                                  {"gems", {{"float", 20.0}}},
                                                  {"Inventory", {{"string", collection}}}}));
    ASSERT_EQ(armed.replies.size(), 3u) << armed.stderrText;
    const json& state = armed.replies[2]["state"];
    EXPECT_EQ(state["tutorial"]["tutDeck"], 0);
    EXPECT_EQ(state["tutorial"]["step"], 0);
    // It levelled and equipped the monster the hand showed, the one outside the deck.
    EXPECT_EQ(state["inventory"][1]["level"], 1);
    EXPECT_EQ(state["inventory"][1]["equipped"], true);
    EXPECT_EQ(state["battle"]["started"], true);
}

TEST(TutorialScript, WithNoMonsterOutsideTheDeckTheCardTutorialShowsADeckCard) {
    // The first defeat has armed the card tutorial; the Skeleton is all the collection.
    const std::string collection =
        R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true}]})";
    ScriptRun run =
        RunScript({R"({"cmd":"tap","name":"TutorialDeckButton"})", R"({"cmd":"state"})"},
                  SaveWith({{"FirstOpenGame", {{"int", 1}}},
                            {"FirstTutorialBattle", {{"int", 1}}},
                            {"TutDeck", {{"int", 1}}},
                            {"Inventory", {{"string", collection}}}}));
    ASSERT_EQ(run.replies.size(), 2u) << run.stderrText;
    EXPECT_EQ(Tutorial(run, 1)["step"], 1);
    EXPECT_EQ(Tutorial(run, 1)["pointsAt"], PointsAt("DeckCard", 0));
}

TEST(TutorialScript, TheCasualPlayerEquipsTheSecondStarterThroughTheCardTutorial) {
    // A save the first defeat has armed, as the casual player reaches it.
    const std::string collection = R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true},)"
                                   R"({"uniqueId":301,"level":0,"equipped":false}]})";
    ScriptRun run = RunScript({R"({"cmd":"autoplay","on":true,"scope":"all","player":"casual"})",
                               R"({"cmd":"frames","n":60})", R"({"cmd":"state"})"},
                              SaveWith({{"FirstOpenGame", {{"int", 1}}},
                                        {"FirstTutorialBattle", {{"int", 1}}},
                                        {"TutDeck", {{"int", 1}}},
                                        {"gems", {{"float", 20.0}}},
                                        {"Inventory", {{"string", collection}}}}));
    ASSERT_EQ(run.replies.size(), 3u) << run.stderrText;
    const json& state = run.replies[2]["state"];
    EXPECT_EQ(state["tutorial"]["tutDeck"], 0);
    EXPECT_EQ(state["inventory"][1]["level"], 1);
    EXPECT_EQ(state["inventory"][1]["equipped"], true);
    // The rest of the 50 gems stays: the casual player spends only where a hand leads.
    EXPECT_EQ(state["gems"], 50.0 - 20.0);
    EXPECT_EQ(state["battle"]["started"], true);
}

}  // namespace
