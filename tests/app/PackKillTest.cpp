#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

#include "ScriptRunner.h"
#include "collection/Inventory.h"
#include "platform/PreferenceStore.h"

using namespace testing_support;
using nlohmann::json;

namespace {

constexpr float kStartingGems = 100000.0f;

// Buys packs one after another, each revealed and closed, for longer than any trial runs.
std::filesystem::path PurchaseScript() {
    auto dir = FreshDir("pack-kill-script");
    std::ofstream script(dir / "script.txt");
    script << R"({"cmd":"tap","name":"MenuButton_Shop"})" << '\n';
    for (int i = 0; i < 200; ++i) {
        script << R"({"cmd":"tap","name":"BuyMonsterButton"})" << '\n'
               << R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":300})"
               << '\n'
               << R"({"cmd":"tap","name":"RewardCloseButton"})" << '\n';
    }
    return dir / "script.txt";
}

// Killed at any moment, the save holds the gems and the collection of the same purchase: every
// pack counted is paid for and granted, and no monster is granted without its price.
TEST(PackKill, AKillAtAnyMomentNeverSplitsAPurchase) {
    const json packs = ShippedJson("tuning.json")["packs"];
    const int start = packs["newMonsterStartingPrice"];
    const int increase = packs["newMonsterPriceIncreaseValue"];
    const std::filesystem::path script = PurchaseScript();

    std::mt19937 chance(20240611);
    std::uniform_int_distribution<int> killAfterMs(50, 1000);
    constexpr int kTrials = 100;
    constexpr int kAtOnce = 10;
    auto launch = [&] {
        KillTrial t;
        t.save = FreshDir("pack-kill");
        WriteSave(t.save, {{"gems", {{"float", kStartingGems}}}});
        t.delay = killAfterMs(chance);
        t.pid =
            SpawnGame({"--headless", "--script", script.string(), "--save-dir", t.save.string()});
        return t;
    };
    int purchasesSeen = 0;
    auto check = [&](const KillTrial& t) {
        platform::PreferenceStore disk(t.save);
        const int bought = disk.GetInt("NewMonster", 0);
        double paid = 0.0;
        for (int i = 0; i < bought; ++i) paid += start + i * increase;
        EXPECT_FLOAT_EQ(disk.GetFloat("gems", -1.0f), kStartingGems - static_cast<float>(paid))
            << "killed after " << t.delay << " ms with " << bought << " packs counted";
        int malformed = 0;
        auto record = game::Inventory::MonsterSerialization::FromJson(
            disk.GetString("Inventory", R"({"monsterList":[]})"), malformed);
        ASSERT_TRUE(record);
        if (!record->monsterList.empty()) {
            // The two starters, and one monster per pack counted.
            EXPECT_EQ(record->monsterList.size(), static_cast<std::size_t>(2 + bought))
                << "killed after " << t.delay << " ms";
        } else {
            EXPECT_EQ(bought, 0);
        }
        purchasesSeen += bought;
    };
    ASSERT_TRUE(RunKillTrials(kTrials, kAtOnce, launch, check)) << "a game did not start";
    // Some kills fell among the purchases, not all before the first.
    EXPECT_GT(purchasesSeen, 0);
    ::testing::Test::RecordProperty("packsCountedOverAllTrials", purchasesSeen);
    std::filesystem::remove_all(script.parent_path());
}

}  // namespace
