#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "GameProcess.h"
#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// A moment a player would miss: the game is driven to it, killed right after the reply to the
// command that caused it, and the save folder must already hold the change.
struct Moment {
    const char* tag;
    std::vector<std::string> setup;  // every reply must be ok
    std::string cause;               // the process is killed right after its reply
    // `saved`: the entries of prefs.json as plain values; `before`: the state before `cause`.
    std::function<void(const json& saved, const json& before)> check;
    // The entries of prefs.json in the save folder before the game starts; null for a first
    // launch.
    json entries = nullptr;
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.tag; }

constexpr const char* kStartBattle = R"({"cmd":"tap","name":"BattleButton"})";
constexpr const char* kGemsAndCoins = R"({"cmd":"key","key":"A"})";
constexpr const char* kOpenCollection = R"({"cmd":"tap","name":"MenuButton_Collection"})";

std::vector<std::string> WonBattle() {
    return {kStartBattle, R"({"cmd":"frames","n":2})",
            R"({"cmd":"deploy","monsterId":605,"level":5})",
            R"({"cmd":"until","path":"battle.result","equals":"victory","maxFrames":3000})"};
}

float Gems(const json& values) { return values.value("gems", 0.0f); }

const Moment kMoments[] = {
    {"BattleStartSavesTheCollectionAndWhatIsPending",
     {kGemsAndCoins},
     kStartBattle,
     [](const json& saved, const json& before) {
         EXPECT_EQ(saved.value("Inventory", ""), before["prefs"]["Inventory"].get<std::string>());
         EXPECT_FLOAT_EQ(Gems(saved), Gems(before));  // a frame after the key: not yet due
     }},
    {"VictoryPaysItsGems",
     {kStartBattle, R"({"cmd":"frames","n":2})", R"({"cmd":"deploy","monsterId":605,"level":5})"},
     R"({"cmd":"until","path":"battle.result","equals":"victory","maxFrames":3000})",
     [](const json& saved, const json& before) {
         // At least the level bonus of the first level; the coins add more.
         EXPECT_GE(Gems(saved), Gems(before) + 50);
     }},
    {"NextLevelAdvancesTheLevel", WonBattle(), R"({"cmd":"tap","name":"NextLevelButton"})",
     [](const json& saved, const json& before) {
         EXPECT_EQ(saved.value("LevelIndex", -1), 1);
         EXPECT_EQ(saved.value("energy", -1), 0);
         EXPECT_FLOAT_EQ(Gems(saved), Gems(before));
     }},
    {"DefeatPaysItsConsolation",
     {kStartBattle},
     R"({"cmd":"until","path":"battle.result","equals":"defeat","maxFrames":5000})",
     [](const json& saved, const json& before) {
         EXPECT_EQ(saved.value("TryCount", -1), 1);
         EXPECT_GE(Gems(saved), Gems(before) + 20);
     }},
    {"RetreatPaysHalfTheGain",
     {kStartBattle, kGemsAndCoins},
     R"({"cmd":"tap","name":"RetreatButton"})",
     [](const json& saved, const json& before) {
         // The key's 55 coins are all the battle gained above its start.
         EXPECT_FLOAT_EQ(before["battle"]["retreatGems"].get<float>(), 27.5f);
         EXPECT_FLOAT_EQ(Gems(saved), Gems(before) + 27.5f);
     }},
    {"AnUpgradeBought",
     {kGemsAndCoins, kGemsAndCoins, R"({"cmd":"tap","name":"MenuButton_Upgrades"})"},
     R"({"cmd":"tap","name":"Upgrade_energy"})",
     [](const json& saved, const json& before) {
         EXPECT_EQ(saved.value("energy", -1), 1);
         EXPECT_FLOAT_EQ(Gems(saved), Gems(before) - 100);
     }},
    {"AMonsterLevelledUp",
     {kGemsAndCoins, kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})"},
     R"({"cmd":"tap","name":"LevelUpButton"})",
     [](const json& saved, const json& before) {
         // The second starter, in the list: its first level-up is paid and raised together.
         const json& listed = before["inventory"][1];
         ASSERT_EQ(listed["index"], 0);
         const std::string raised = "{\"uniqueId\":" + listed["id"].dump() + ",\"level\":1,";
         EXPECT_NE(saved.value("Inventory", "").find(raised), std::string::npos)
             << saved.value("Inventory", "");
         EXPECT_LT(Gems(saved), Gems(before));
     }},
    {"AMonsterEquipped",
     {kOpenCollection, R"({"cmd":"tap","name":"InventoryCard","index":0})"},
     R"({"cmd":"tap","name":"EquipButton"})",
     [](const json& saved, const json& before) {
         const json& listed = before["inventory"][1];
         ASSERT_EQ(listed["equipped"], false);
         const std::string equipped =
             "{\"uniqueId\":" + listed["id"].dump() + ",\"level\":0,\"equipped\":true}";
         EXPECT_NE(saved.value("Inventory", "").find(equipped), std::string::npos)
             << saved.value("Inventory", "");
     }},
    {"APackOpened",
     {kGemsAndCoins, R"({"cmd":"tap","name":"MenuButton_Shop"})"},
     R"({"cmd":"tap","name":"BuyMonsterButton"})",
     [](const json& saved, const json& before) {
         // Paid, counted and granted in the one write of the press's own frame.
         EXPECT_EQ(saved.value("NewMonster", -1), 1);
         EXPECT_FLOAT_EQ(Gems(saved), Gems(before) - before["pack"]["price"].get<float>());
         const json record = json::parse(saved.value("Inventory", "{}"));
         EXPECT_EQ(record["monsterList"].size(), before["inventory"].size() + 1);
     }},
    {"AMergeMade",
     {kOpenCollection, R"({"cmd":"tap","name":"OpenMergeButton"})",
      R"({"cmd":"tap","name":"InventoryCard","index":0})",
      R"({"cmd":"tap","name":"InventoryCard","index":0})",
      R"({"cmd":"tap","name":"InventoryCard","index":0})", R"({"cmd":"tap","name":"MergeButton"})"},
     // The merge comes at the end of the board's animation, and the slots empty with it.
     R"({"cmd":"until","path":"merge.slots.0","equals":null,"maxFrames":300})",
     [](const json& saved, const json& before) {
         ASSERT_EQ(before["merge"]["slots"], json({101, 101, 101}));
         EXPECT_EQ(saved.value("Inventory", ""),
                   R"({"monsterList":[{"uniqueId":102,"level":4,"equipped":true}]})");
     },
     {{"FirstOpenGame", {{"int", 1}}},
      {"Inventory",
       {{"string", R"({"monsterList":[{"uniqueId":101,"level":0,"equipped":true},)"
                   R"({"uniqueId":101,"level":4,"equipped":false},)"
                   R"({"uniqueId":101,"level":2,"equipped":false}]})"}}}}},
    {"AnyOtherChangeWithinASecond",
     {kGemsAndCoins},
     R"({"cmd":"frames","n":59})",  // the key's own frame is the first of the second
     [](const json& saved, const json& before) { EXPECT_FLOAT_EQ(Gems(saved), Gems(before)); }},
};

class SaveOnKillTest : public ::testing::TestWithParam<Moment> {
  protected:
    void SetUp() override {
        // The shipped data with every level cut down to one fast enemy, so battles are short.
        data = ShippedDataCopy("kill-data");
        json levels = json::parse(ReadFile(data / "levels.json"));
        const json wave = {{"spawnInterval", 0.5},
                           {"enemies", json::array({{{"enemyKey", "runner"}, {"count", 1}}})}};
        auto shorten = [&](json& level) { level["waves"] = json::array({wave}); };
        for (json& level : levels["levels"]) shorten(level);
        for (json& level : levels["randomLevels"]) shorten(level);
        shorten(levels["testLevel"]);
        std::ofstream(data / "levels.json") << levels.dump(2);
        save = FreshDir("kill-save");
    }
    void TearDown() override {
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(save);
    }

    // prefs.json's entries as plain values: {"gems": 55.0, "LevelIndex": 1, ...}.
    json Saved() const {
        const json entries = SavedEntries(save);
        json values = json::object();
        for (const auto& [key, entry] : entries.items()) values[key] = entry.begin().value();
        return values;
    }

    std::filesystem::path data, save;
};

TEST_P(SaveOnKillTest, TheChangeIsOnDiskWhenTheGameIsKilledRightAfter) {
    const Moment& m = GetParam();
    if (!m.entries.is_null()) WriteSave(save, m.entries);
    const std::string errors = (save / "stderr.txt").string();
    GameProcess game({"--data", data.string(), "--save-dir", save.string()}, errors);
    for (const std::string& line : m.setup) {
        json reply = game.Send(line);
        ASSERT_TRUE(!reply.is_discarded() && reply.value("ok", false))
            << line << " -> " << reply.dump() << "\n"
            << ReadFile(errors);
    }
    const json before = game.Send(R"({"cmd":"state"})")["state"];
    json reply = game.Send(m.cause);
    ASSERT_TRUE(!reply.is_discarded() && reply.value("ok", false))
        << m.cause << " -> " << reply.dump();
    game.Stop(SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(save / "prefs.json"));
    m.check(Saved(), before);
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveOnKillTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.tag);
                         });

}  // namespace
