/*
 * Drives the game through scripted shop purchases and checks each step against the state the game
 * reports. A save is seeded with a gem balance, a script taps through the shop, and the test reads
 * the replies by position, one per command, so adding or removing a command shifts the later
 * indices. Expected prices come from the shipped tuning, while the gem amounts and the odds are
 * written out here.
 */
#include <gtest/gtest.h>

#include <set>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// A save of a player who has 50 gems and has never launched the game before.
std::filesystem::path SaveWithGems(float gems) { return SaveWith({{"gems", {{"float", gems}}}}); }

json Tuning() { return ShippedJson("tuning.json"); }

TEST(PackScript, FiftyGemsBuyOnePackOnTheFirstLevel) {
    // A copy, not a reference: the object Tuning() returns is gone at the end of this statement.
    const json packs = Tuning()["packs"];
    const int start = packs["newMonsterStartingPrice"];
    const int increase = packs["newMonsterPriceIncreaseValue"];
    // With any other first price, 50 gems would not end at exactly 0 and the fixed amounts below
    // would not hold, so the test stops here.
    ASSERT_EQ(start, 50) << "the scenario is written for a first pack of 50 gems";

    ScriptRun run = RunScript(
        {
            R"({"cmd":"state"})",
            R"({"cmd":"tap","name":"MenuButton_Shop"})",
            R"({"cmd":"state"})",
            R"({"cmd":"tap","name":"BuyMonsterButton"})",
            R"({"cmd":"state"})",
            R"({"cmd":"seconds","s":0.25})",
            R"({"cmd":"state"})",
            R"({"cmd":"seconds","s":0.1})",
            R"({"cmd":"state"})",
            R"({"cmd":"tap","name":"RewardCloseButton"})",
            R"({"cmd":"state"})",
        },
        SaveWithGems(50.0f));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText << run.stdoutText;
    // Checked before any indexing: the replies read below are the state commands at the even
    // positions 0 to 10.
    ASSERT_EQ(run.replies.size(), 11u);
    const json& before = run.replies[0]["state"];
    EXPECT_EQ(before["gems"], 50.0);
    EXPECT_EQ(before["level"]["index"], 0);
    EXPECT_EQ(before["prefs"]["NewMonster"], 0);
    const json firstLevelOdds = {{"COMMON", 75}, {"UNCOMMON", 22}, {"RARE", 3}};
    EXPECT_EQ(before["pack"],
              json({{"price", 50}, {"interactable", true}, {"odds", firstLevelOdds}}));
    EXPECT_EQ(before["reward"]["open"], false);
    // Later counts are relative to this one, because a new player already owns monsters before
    // buying.
    const std::size_t owned = before["inventory"].size();

    const json& shop = run.replies[2]["state"];
    EXPECT_NE(std::find(shop["ui"]["open"].begin(), shop["ui"]["open"].end(), "ShopPanel"),
              shop["ui"]["open"].end());

    // The press's own frame: paid, counted and granted, and the burst under way, with no
    // further tap.
    const json& pressed = run.replies[4]["state"];
    EXPECT_EQ(pressed["reward"]["open"], true);
    EXPECT_EQ(pressed["reward"]["caption"], "");
    EXPECT_EQ(pressed["reward"]["name"], "");
    EXPECT_EQ(pressed["reward"]["closeShown"], false);
    EXPECT_EQ(pressed["gems"], 0.0);
    EXPECT_EQ(pressed["prefs"]["NewMonster"], 1);
    // One pack is now counted, so the price shown is that of the second: the starting price plus
    // one increase.
    EXPECT_EQ(
        pressed["pack"],
        json({{"price", start + increase}, {"interactable", false}, {"odds", firstLevelOdds}}));
    ASSERT_EQ(pressed["inventory"].size(), owned + 1);
    // The new monster is appended, so the last entry is the one bought; the reveal and the save
    // are compared with it.
    const json& bought = pressed["inventory"].back();
    EXPECT_EQ(bought["level"], 0);
    EXPECT_EQ(bought["equipped"], false);

    // The name and tier wait 0.3 s after the burst.
    const json& bursting = run.replies[6]["state"];
    EXPECT_EQ(bursting["reward"]["name"], "");
    EXPECT_EQ(bursting["reward"]["closeShown"], false);

    // 0.25 s and then 0.1 s make 0.35 s, just past the 0.3 s wait.
    const json& revealed = run.replies[8]["state"];
    EXPECT_EQ(revealed["reward"]["caption"], "Tap To Continue!");
    EXPECT_EQ(revealed["reward"]["name"], bought["name"]);
    EXPECT_EQ(revealed["reward"]["tier"], bought["tier"]);
    // The draw may land on any tier that has odds on the first level, so the test accepts all
    // three.
    const std::set<std::string> packTiers = {"COMMON", "UNCOMMON", "RARE"};
    EXPECT_TRUE(packTiers.count(revealed["reward"]["tier"].get<std::string>()));
    EXPECT_EQ(revealed["reward"]["closeShown"], true);
    // The reveal only shows the monster; the grant was complete at the press.
    EXPECT_EQ(revealed["inventory"], pressed["inventory"]);

    const json& closed = run.replies[10]["state"];
    EXPECT_EQ(closed["reward"]["open"], false);
    EXPECT_EQ(closed["reward"]["name"], "");

    // The saved collection holds the bought monster, and the gems are spent.
    json saved = json::parse(ReadFile(run.saveDir / "prefs.json"));
    EXPECT_EQ(saved["entries"]["gems"], json({{"float", 0.0}}));
    EXPECT_EQ(saved["entries"]["NewMonster"], json({{"int", 1}}));
    // The collection is stored as JSON text inside a string entry, so it needs a second parse.
    json collection = json::parse(saved["entries"]["Inventory"]["string"].get<std::string>());
    ASSERT_EQ(collection["monsterList"].size(), owned + 1);
    EXPECT_EQ(collection["monsterList"].back()["uniqueId"], bought["id"]);
}

// Buy is tapped again during the burst and once more when the close button shows but has not been
// tapped. Only the first tap may count: 500 - 50 = 450 gems and one pack.
TEST(PackScript, ATapOnBuyWhileThePackIsUpBuysNothing) {
    ScriptRun run = RunScript(
        {
            R"({"cmd":"tap","name":"MenuButton_Shop"})",
            R"({"cmd":"tap","name":"BuyMonsterButton"})",
            R"({"cmd":"tap","name":"BuyMonsterButton"})",
            R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":60})",
            R"({"cmd":"tap","name":"BuyMonsterButton"})",
            R"({"cmd":"state"})",
        },
        SaveWithGems(500.0f));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText << run.stdoutText;
    const json& state = run.replies.back()["state"];
    EXPECT_EQ(state["gems"], 450.0);
    EXPECT_EQ(state["prefs"]["NewMonster"], 1);
}

}  // namespace
