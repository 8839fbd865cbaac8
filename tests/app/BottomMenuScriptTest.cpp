/*
 * Drives the game through its JSON command protocol and checks that the bottom menu's tabs, panels
 * and marks agree. A test first builds its complete list of command lines, hands it to RunScript
 * in one go, and only then reads the replies, which come back in command order. An expectation
 * therefore finds its answer purely by position, so inserting or removing a command shifts the
 * replies behind it. The first test derives its positions from the tables of tabs and controls,
 * while the other two use literal indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// The names double as the values expected in ui.tab and as the middle of object names: "Shop"
// gives "MenuButton_Shop" and "MenuButton_ShopFocused".
const std::vector<std::string> kTabs = {"Shop", "Collection", "Home", "Merge", "Upgrades"};

// One control of each panel; a control counts as shown when the protocol could tap it.
const std::map<std::string, std::vector<std::string>> kShownOn = {
    {"Home", {"BattleButton"}},
    {"Collection", {"DeckCard", "OpenMergeButton"}},
    // The board goes over the deck, on the collection's own panel.
    {"Merge", {"DeckCard", "OpenMergeButton", "CloseMergeButton"}},
    {"Shop", {"BuyMonsterButton"}},
    {"Upgrades", {"Upgrade_energy"}},
};
// These are queried on every tab, not just where they belong, so a control left visible on a
// foreign panel fails too. A control added to kShownOn must also be added here, or it is not
// checked.
const std::vector<std::string> kControls = {"BattleButton",     "DeckCard",
                                            "OpenMergeButton",  "CloseMergeButton",
                                            "BuyMonsterButton", "Upgrade_energy"};

// Called without an indent, dump() puts the whole object on a single line, so each result is one
// script line.
std::string Tap(const std::string& name) { return json{{"cmd", "tap"}, {"name", name}}.dump(); }
std::string Object(const std::string& name) {
    return json{{"cmd", "object"}, {"name", name}}.dump();
}

TEST(BottomMenuScript, TheGameOpensOnTheBattleHomeAndEachButtonShowsItsOwnPanelAndLook) {
    // Each tab in turn, and Home last again: the state, every control, every selected look.
    std::vector<std::string> lines;
    const std::vector<std::string> order = {"Home",  "Shop",     "Collection",
                                            "Merge", "Upgrades", "Home"};
    // Step 0 sends no tap, which makes it a check of the opening screen: 1 state, 6 controls and 5
    // looks, 12 lines. The five later steps add a tap for 13 each, 77 lines in total.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) lines.push_back(Tap("MenuButton_" + order[i]));
        lines.push_back(R"({"cmd":"state"})");
        for (const std::string& control : kControls) lines.push_back(Object(control));
        for (const std::string& tab : kTabs)
            lines.push_back(Object("MenuButton_" + tab + "Focused"));
    }
    ScriptRun run = RunScript(lines);
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;

    // This cursor must advance in exactly the order the lines were queued above: tap, state,
    // controls, looks. Change both loops together.
    std::size_t reply = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& tab = order[i];
        SCOPED_TRACE(tab + " (step " + std::to_string(i) + ")");
        if (i > 0) {
            EXPECT_EQ(run.replies[reply++]["clicked"], true);
        }
        const json& state = run.replies[reply++]["state"];
        EXPECT_EQ(state["ui"]["tab"], tab);
        EXPECT_EQ(state["merge"]["open"], tab == "Merge");
        EXPECT_EQ(state["ui"]["state"], tab == "Merge" ? "MERGEPANEL" : "INVENTORYPANEL");
        const std::vector<std::string>& shown = kShownOn.at(tab);
        for (const std::string& control : kControls) {
            const bool expected = std::find(shown.begin(), shown.end(), control) != shown.end();
            EXPECT_EQ(run.replies[reply++]["object"]["activeInHierarchy"], expected) << control;
        }
        for (const std::string& other : kTabs) {
            EXPECT_EQ(run.replies[reply++]["object"]["active"], other == tab) << other;
        }
    }
}

TEST(BottomMenuScript, TheMergeButtonsSwitchTabsAndLeavingTheBoardClearsIt) {
    // The collection's two starters: the Skeleton in the deck, the Naga in the list.
    ScriptRun run = RunScript({
        Tap("MenuButton_Collection"), Tap("OpenMergeButton"), R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"InventoryCard","index":0})", R"({"cmd":"state"})",
        Tap("MenuButton_Shop"),  // the board closes as its tab is left
        R"({"cmd":"state"})", Tap("MenuButton_Merge"), R"({"cmd":"state"})",
        Tap("CloseMergeButton"), R"({"cmd":"state"})",
        Tap("BattleButton"),  // not on this panel
    });
    // The last tap is expected to be refused, so the number of replies is asserted here instead of
    // a zero exit code. It also keeps the literal indices below, up to 11, within range.
    ASSERT_EQ(run.replies.size(), 12u) << run.stdoutText << run.stderrText;
    const json& opened = run.replies[2]["state"];
    EXPECT_EQ(opened["ui"]["tab"], "Merge");
    EXPECT_EQ(opened["merge"]["open"], true);
    // A filled slot holds a number and an empty one null, so this proves the card tap filled slot
    // 0 before the tab is left. Without it the cleared slots below would prove nothing.
    EXPECT_EQ(run.replies[4]["state"]["merge"]["slots"][0].is_number(), true);

    const json& left = run.replies[6]["state"];
    EXPECT_EQ(left["ui"]["tab"], "Shop");
    EXPECT_EQ(left["ui"]["state"], "INVENTORYPANEL");
    EXPECT_EQ(left["merge"]["open"], false);
    EXPECT_EQ(left["merge"]["slots"], json({nullptr, nullptr, nullptr}));

    const json& back = run.replies[8]["state"];
    EXPECT_EQ(back["merge"]["open"], true);
    EXPECT_EQ(back["merge"]["slots"], json({nullptr, nullptr, nullptr}));
    EXPECT_EQ(back["merge"]["candidates"].size(), 2u);  // both starters again

    const json& closed = run.replies[10]["state"];
    EXPECT_EQ(closed["ui"]["tab"], "Collection");
    EXPECT_EQ(closed["merge"]["open"], false);
    EXPECT_EQ(closed["ui"]["state"], "INVENTORYPANEL");
    EXPECT_EQ(run.replies[11]["ok"], false);
}

TEST(BottomMenuScript, TheMarksOfAffordableLevelUpsAndUpgradesSitOnTheirMenuButtons) {
    // Enough gems for a level-up and an upgrade, seen from the battle home.
    ScriptRun run = RunScript({
        R"({"cmd":"key","key":"A"})",
        R"({"cmd":"key","key":"A"})",
        R"({"cmd":"seconds","s":1})",
        Object("MonsterExclamation"),
        Object("UpgradeExclamation"),
        R"({"cmd":"state"})",
    });
    // Replies 0 to 2 belong to the two key presses and the wait, so the marks are at 3 and 4 and
    // the state at 5.
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;
    EXPECT_EQ(run.replies[5]["state"]["ui"]["tab"], "Home");
    EXPECT_EQ(run.replies[3]["object"]["activeInHierarchy"], true);
    EXPECT_EQ(run.replies[4]["object"]["activeInHierarchy"], true);
}

}  // namespace
