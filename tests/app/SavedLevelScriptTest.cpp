// A saved level outside the record's table of levels, played through the automation protocol:
// it stays as stored through a load and the saves after it, a negative one keeps its monster
// out of the list, and the panels, cards and level-up read it clamped to the table.
#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.h"
#include "ShippedGame.h"
#include "combat/GameplayCard.h"
#include "core/SavedKeys.h"

using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// The Skeleton past the table in the deck, a Naga below it outside, a Fishman below it in the
// deck and a Monster Plant as it should be.
constexpr const char* kStored =
    R"({"monsterList":[{"uniqueId":101,"level":50,"equipped":true},{"uniqueId":301,"level":-1,"equipped":false},{"uniqueId":201,"level":-1,"equipped":true},{"uniqueId":401,"level":0,"equipped":false}]})";

json Monster(int id) {
    const json shipped = testing_support::ShippedJson("monsters.json");
    for (const json& m : shipped["monsters"]) {
        if (m["monsterID"] == id) return m;
    }
    return json();
}

double Amount(const json& monster, const char* stat, std::size_t level) {
    for (const json& s : monster["monsterStats"]) {
        if (s["statType"] == stat) return s["amounts"][level].get<double>();
    }
    return -1.0;
}

json Tap(ShippedGame& game, const std::string& name, int index = 0) {
    return game.Run({{"cmd", "tap"}, {"name", name}, {"index", index}});
}

class SavedLevelScript : public ::testing::Test {
  protected:
    SavedLevelScript()
        : game(game::testing::ShippedData(), 1, [](platform::PreferenceStore& prefs) {
              prefs.SetInt(game::SavedKeys::FirstOpenGame, 1);
              prefs.SetString(game::SavedKeys::Inventory, kStored);
              prefs.SetFloat("gems", 5000.0f);
          }) {
        EXPECT_EQ(Tap(game, "MenuButton_Collection")["clicked"], true);
    }
    ShippedGame game;
};

TEST_F(SavedLevelScript, LevelsPastEitherEndOfTheTableAreKeptAndReadClamped) {
    const json state = game.State();
    const json& inventory = state["inventory"];
    ASSERT_EQ(inventory.size(), 4u);
    EXPECT_EQ(inventory[0]["level"], 50);
    EXPECT_EQ(inventory[0]["shownLevel"], 9);
    EXPECT_EQ(inventory[1]["level"], -1);
    EXPECT_EQ(inventory[1]["shownLevel"], 0);
    EXPECT_EQ(inventory[1]["index"], nullptr) << "a negative level is not listed";
    EXPECT_EQ(inventory[3]["index"], 0);
    EXPECT_EQ(state["deck"], json({101, 201}));
    // Nothing was set aside: the record was sound.
    for (const auto& [key, value] : state["prefs"].items())
        EXPECT_EQ(key.rfind("Inventory.", 0), std::string::npos) << key;

    // The Skeleton shows and keeps the highest level there is, with nothing to buy.
    const json skeleton = Monster(101);
    const std::size_t top = skeleton["upgradeCoinValue"].size() - 1;
    ASSERT_EQ(Tap(game, "DeckCard", 0)["clicked"], true);
    json detail = game.State()["detail"];
    EXPECT_EQ(detail["levelText"], "Lvl " + std::to_string(top + 1));
    EXPECT_EQ(detail["health"].get<double>(), Amount(skeleton, "HEALTH", top));
    EXPECT_EQ(detail["damage"].get<double>(), Amount(skeleton, "DAMAGE", top));
    EXPECT_EQ(detail["upgradeText"], "<color=white>MAX LEVEL</color>");
    EXPECT_EQ(detail["levelUpInteractable"], false);
    Tap(game, "LevelUpButton");
    EXPECT_EQ(game.State()["inventory"][0]["level"], 50);
    Tap(game, "CloseDetailButton");

    // The Fishman below the table reads as the first level and rises to the second.
    const json fishman = Monster(201);
    ASSERT_EQ(Tap(game, "DeckCard", 1)["clicked"], true);
    detail = game.State()["detail"];
    EXPECT_EQ(detail["levelText"], "Lvl 1");
    EXPECT_EQ(detail["health"].get<double>(), Amount(fishman, "HEALTH", 0));
    ASSERT_EQ(detail["levelUpInteractable"], true);
    const double gems = game.State()["gems"].get<double>();
    ASSERT_EQ(Tap(game, "LevelUpButton")["clicked"], true);
    const json after = game.State();
    EXPECT_EQ(after["inventory"][2]["level"], 1);
    EXPECT_EQ(after["detail"]["levelText"], "Lvl 2");
    EXPECT_DOUBLE_EQ(gems - after["gems"].get<double>(),
                     fishman["upgradeCoinValue"][0].get<double>());

    // The level-up saved the collection: the others went back as they were stored.
    EXPECT_EQ(
        after["prefs"][game::SavedKeys::Inventory],
        R"({"monsterList":[{"uniqueId":101,"level":50,"equipped":true},{"uniqueId":301,"level":-1,"equipped":false},{"uniqueId":201,"level":1,"equipped":true},{"uniqueId":401,"level":0,"equipped":false}]})");
}

TEST_F(SavedLevelScript, ABattleCardFightsWithTheHighestLevelsStats) {
    ASSERT_EQ(Tap(game, "MenuButton_Home")["clicked"], true);
    ASSERT_EQ(Tap(game, "BattleButton")["clicked"], true);
    // The battle's start saves the collection as it was stored.
    EXPECT_EQ(game.State()["prefs"][game::SavedKeys::Inventory], kStored);
    const json skeleton = Monster(101);
    const std::size_t top = skeleton["upgradeCoinValue"].size() - 1;
    const game::GameplayCard* card = nullptr;
    for (const game::GameplayCard* c : game.game().scene().FindComponents<game::GameplayCard>()) {
        if (c->monsterInfo && c->monsterInfo->monster->monsterID == 101) card = c;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->cardMonsterHealth, Amount(skeleton, "HEALTH", top));
    EXPECT_DOUBLE_EQ(card->cardMonsterAttackDamage, Amount(skeleton, "DAMAGE", top));
}

TEST_F(SavedLevelScript, TheBuiltInPlayerSpendsAndGoesToBattleOnSuchASave) {
    // It reads the panel's level label against the collection's: a level stored outside the
    // table must not keep it opening and closing the same panels until its taps run out.
    ASSERT_EQ(game.Run({{"cmd", "autoplay"}, {"scope", "all"}})["ok"], true);
    const json reply = game.Run(
        {{"cmd", "until"}, {"path", "battle.started"}, {"equals", true}, {"maxFrames", 3600}});
    EXPECT_EQ(reply["ok"], true) << reply;
    const json inventory = game.State()["inventory"];
    EXPECT_EQ(inventory[0]["level"], 50);
    // The gems went into the deck's Fishman, whose price it read off its panel.
    EXPECT_GE(inventory[2]["level"], 1);
}

}  // namespace
