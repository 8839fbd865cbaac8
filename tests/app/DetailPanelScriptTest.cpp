/*
 * Checks the monster detail panel by writing a save with chosen gems and levels, playing a short
 * script against it and reading the JSON replies. Reply i answers script line i, so adding or
 * removing a command shifts the indexes used below it. Prices and stats are taken from the shipped
 * data, so rebalancing a monster doesn't break these tests. Taps that must have no effect are
 * followed by another look at the state, as the reply alone doesn't show that nothing was spent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

constexpr int kSkeleton = 101;  // a COMMON melee monster of the shipped data
constexpr int kNaga = 301;
// The deck and the collection list are on their own panel, behind this bottom-menu button.
constexpr const char* kOpenCollection = R"({"cmd":"tap","name":"MenuButton_Collection"})";

// A save folder holding the gems and a collection: the Naga in the deck, the Skeleton at
// `level` in the list.
std::filesystem::path SaveWith(float gems, int level) {
    // The collection is dumped to text because its save entry is a string that holds JSON, not a
    // nested object.
    const std::string collection =
        json{{"monsterList",
              {{{"uniqueId", kNaga}, {"level", 0}, {"equipped", true}},
               {{"uniqueId", kSkeleton}, {"level", level}, {"equipped", false}}}}}
            .dump();
    // The namespace has to be spelled out: this function hides the imported one of the same name,
    // which takes a list of entries.
    return testing_support::SaveWith({{"FirstOpenGame", {{"int", 1}}},
                                      {"gems", {{"float", gems}}},
                                      {"Inventory", {{"string", collection}}}});
}

// The level-up label as the panel writes it for whole gems and a whole price.
std::string PriceText(const char* color, int gems, int price) {
    return std::string("<color=") + color + ">" + std::to_string(gems) + "</color>/" +
           std::to_string(price);
}

// Returns a reference into the run, which must outlive it. The reply has to be one to a state
// command.
const json& Detail(const ScriptRun& run, std::size_t reply) {
    return run.replies[reply]["state"]["detail"];
}

TEST(DetailPanelScript, ALevelZeroMonsterShowsItsTableAndItsPriceInRedOneGemShort) {
    const json skeleton = ShippedMonster(kSkeleton);
    // The entry at index 0 is the price of going from level 0 to level 1.
    const int price = skeleton["upgradeCoinValue"][0].get<int>();
    ScriptRun run = RunScript(
        {R"({"cmd":"state"})", kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})",
         R"({"cmd":"state"})", R"({"cmd":"tap","name":"LevelUpButton"})", R"({"cmd":"state"})"},
        SaveWith(price - 1, 0));
    // Fatal, because the checks below index the replies directly.
    ASSERT_EQ(run.replies.size(), 6u) << run.stderrText;
    const json& before = run.replies[0]["state"];
    EXPECT_EQ(before["detail"]["open"], false);
    EXPECT_EQ(before["detail"]["id"], nullptr);
    // The list shows the Skeleton first; the Naga sits in the deck.
    EXPECT_EQ(before["inventory"][0]["index"], nullptr);
    // The inventory keeps the saved order, so the Skeleton is entry 1. Its index is its card's
    // place in the list, the 0 tapped in this script; a monster in the deck has no list card and
    // gets null.
    EXPECT_EQ(before["inventory"][1]["index"], 0);

    const json& d = Detail(run, 3);
    EXPECT_EQ(d["open"], true);
    EXPECT_EQ(d["id"], kSkeleton);
    EXPECT_EQ(d["name"], skeleton["monsterName"]);
    // Levels are stored from 0 and shown from 1.
    EXPECT_EQ(d["levelText"], "Lvl 1");
    EXPECT_EQ(d["tierText"], "COMMON");
    EXPECT_EQ(d["health"], ShownStat(skeleton, "HEALTH", 0));
    EXPECT_EQ(d["damage"], ShownStat(skeleton, "DAMAGE", 0));
    EXPECT_EQ(d["energyCost"], skeleton["energyCost"]);
    EXPECT_EQ(d["attackType"], "Melee");
    EXPECT_EQ(d["upgradeText"], PriceText("red", price - 1, price));
    EXPECT_EQ(d["levelUpInteractable"], false);
    EXPECT_EQ(d["action"], "equip");

    // The tap on the disabled button is refused, and the next state shows that neither the gems
    // nor the level changed.
    EXPECT_EQ(run.replies[4]["clicked"], false);
    EXPECT_EQ(run.replies[5]["state"]["gems"], price - 1);
    EXPECT_EQ(run.replies[5]["state"]["inventory"][1]["level"], 0);
}

// The boundary on the other side: gems equal to the price are enough.
TEST(DetailPanelScript, ALevelUpAtExactlyThePriceTakesItAndRaisesThePanelAndTheCard) {
    const json skeleton = ShippedMonster(kSkeleton);
    const int price = skeleton["upgradeCoinValue"][0].get<int>();
    ScriptRun run =
        RunScript({kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})",
                   R"({"cmd":"state"})", R"({"cmd":"tap","name":"LevelUpButton"})",
                   R"({"cmd":"state"})", R"({"cmd":"object","name":"InventoryCard","index":0})",
                   R"({"cmd":"tap","name":"CloseDetailButton"})", R"({"cmd":"state"})"},
                  SaveWith(price, 0));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(Detail(run, 2)["upgradeText"], PriceText("green", price, price));
    EXPECT_EQ(Detail(run, 2)["levelUpInteractable"], true);

    EXPECT_EQ(run.replies[3]["clicked"], true);
    const json& after = run.replies[4]["state"];
    EXPECT_EQ(after["gems"], 0.0);
    EXPECT_EQ(after["inventory"][1]["level"], 1);
    EXPECT_EQ(after["detail"]["levelText"], "Lvl 2");
    EXPECT_EQ(after["detail"]["health"], ShownStat(skeleton, "HEALTH", 1));
    EXPECT_EQ(after["detail"]["damage"], ShownStat(skeleton, "DAMAGE", 1));
    // The panel moves on to the next price at once, and with no gems left it turns red.
    EXPECT_EQ(after["detail"]["upgradeText"],
              PriceText("red", 0, skeleton["upgradeCoinValue"][1].get<int>()));
    EXPECT_EQ(run.replies[5]["object"]["text"], "Lvl 2");  // the card that opened the panel
    EXPECT_EQ(run.replies[7]["state"]["detail"]["open"], false);

    json saved = json::parse(ReadFile(run.saveDir / "prefs.json"));
    EXPECT_EQ(saved["entries"]["gems"]["float"], 0.0);
    // Compared as text, so it relies on the saved order of the members and on there being no
    // spaces. The 101 is kSkeleton.
    EXPECT_NE(saved["entries"]["Inventory"]["string"].get<std::string>().find(
                  R"({"uniqueId":101,"level":1,"equipped":false})"),
              std::string::npos);
}

TEST(DetailPanelScript, TheLastLevelUpLeavesTheMaximumLevelNote) {
    const json skeleton = ShippedMonster(kSkeleton);
    // With 5 entries in the table, top is 4: the save starts at level 3, pays entry 3, reaches
    // level 4 and shows "Lvl 5".
    const int top = static_cast<int>(skeleton["upgradeCoinValue"].size()) - 1;
    const float price = skeleton["upgradeCoinValue"][top - 1].get<float>();
    // The 500 gems on top of the price show that exactly the price is taken and that the note
    // replaces the whole gems and price text.
    ScriptRun run = RunScript({kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})",
                               R"({"cmd":"tap","name":"LevelUpButton"})", R"({"cmd":"state"})"},
                              SaveWith(price + 500, top - 1));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const json& d = Detail(run, 3);
    EXPECT_EQ(d["levelText"], "Lvl " + std::to_string(top + 1));
    EXPECT_EQ(d["upgradeText"], "<color=white>MAX LEVEL</color>");
    EXPECT_EQ(d["levelUpInteractable"], false);
    EXPECT_EQ(run.replies[3]["state"]["gems"], 500.0);
}

TEST(DetailPanelScript, EquippingClosesThePanelAndTheDeckCardShowsTheUnequipAction) {
    ScriptRun run =
        RunScript({kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})",
                   R"({"cmd":"tap","name":"EquipButton"})", R"({"cmd":"state"})",
                   R"({"cmd":"tap","name":"EquipButton"})",
                   R"({"cmd":"tap","name":"DeckCard","index":1})", R"({"cmd":"state"})"},
                  SaveWith(0, 0));
    // The number of replies is checked and not the exit code, because the second tap on
    // EquipButton is meant to fail.
    ASSERT_EQ(run.replies.size(), 7u) << run.stderrText;
    const json& equipped = run.replies[3]["state"];
    EXPECT_EQ(equipped["detail"]["open"], false);
    // The new monster goes behind the Naga, which is why the script opens deck card 1 and not 0.
    EXPECT_EQ(equipped["deck"], json({kNaga, kSkeleton}));
    EXPECT_EQ(equipped["inventory"][1]["index"], nullptr);
    EXPECT_EQ(run.replies[4]["ok"], false);  // the closed panel's button is gone
    EXPECT_EQ(Detail(run, 6)["id"], kSkeleton);
    // The panel offers the opposite action for the same monster once it is in the deck.
    EXPECT_EQ(Detail(run, 6)["action"], "unequip");
}

}  // namespace
