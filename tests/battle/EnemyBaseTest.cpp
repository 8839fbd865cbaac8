/*
 * Takes enemies through spawning, registration, damage and death, and checks what each step leaves
 * behind. An enemy joins the unit manager's list on its first frame, so the tests step the scene
 * between spawning and hitting. A lethal hit takes it off the list, raises the kill event and pays
 * a reward into the economy. That reward combines the record's coin value, the saved income level
 * and a value held by the upgrade service.
 */
#include "battle/EnemyBase.h"

#include <optional>

#include "battle/EnemyDeathState.h"
#include "core/SavedKeys.h"
#include "economy/UpgradeManager.h"
#include "platform/PreferenceStore.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class EnemyBaseTest : public BattleFixture {};

TEST_F(EnemyBaseTest, RegistersOnItsFirstFrameAndLeavesTheListOnDeath) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    EXPECT_TRUE(units->enemyUnits.empty());
    scene.Step();
    ASSERT_EQ(units->enemyUnits.size(), 1u);
    EXPECT_EQ(units->enemyUnits[0].Get(), &enemy->gameObject());
    enemy->TakeDamage(500.0f);
    EXPECT_TRUE(units->enemyUnits.empty());
}

TEST_F(EnemyBaseTest, TwoLethalHitsInOneFrameKillOnce) {
    enemyRecord.health = 20.0f;
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    SetCoins(100.0f);
    enemy->TakeDamage(30.0f);
    enemy->TakeDamage(30.0f);
    // 20 - 30 = -10. The second hit changes nothing, or the health would read -40.
    EXPECT_FLOAT_EQ(enemy->health, -10.0f);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(kill->hits, 1);
    // One reward of 10 on top of 100; a second kill would make it 120.
    EXPECT_FLOAT_EQ(Coins(), 110.0f);
    EXPECT_TRUE(IsIn<EnemyDeathState>(*enemy->stateMachine()));
}

TEST_F(EnemyBaseTest, RewardAddsTheIncomeLevelAndThePerLevelValue) {
    enemyRecord.coinValue = 10.0f;
    UpgradeManager::Instance()->incomeUpgradePerIncreaseValue = 1.5f;
    scene.prefs().SetInt(SavedKeys::Income, 2);
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    SetCoins(50.0f);
    enemy->TakeDamage(1000.0f);
    // 50 + 10 for the coin value + 2 for the income level + 1.5 per level = 63.5.
    EXPECT_FLOAT_EQ(Coins(), 63.5f);
    // The pop-up shows the reward truncated.
    EXPECT_EQ(numbers->earnedCoinAnims[0]->coinText->text, "13");
    EXPECT_TRUE(numbers->earnedCoinAnims[0]->gameObject().activeSelf());

    // The multiplier scales the coin value only.
    economy->enemyDeathIncomeMultiplier = 1.25f;
    Enemy* second = SpawnEnemy({0, 0, 12});
    scene.Step();
    second->TakeDamage(1000.0f);
    // 10 x 1.25 = 12.5, then 2 and 1.5 unscaled, which makes 16. Scaling the whole sum would give
    // 13.5 x 1.25 = 16.875 instead.
    EXPECT_FLOAT_EQ(Coins(), 63.5f + 12.5f + 2.0f + 1.5f);
}

TEST_F(EnemyBaseTest, ThePerLevelValueIsTheUpgradeServicesAtTheMomentOfDeath) {
    struct Case {
        const char* name;
        float atSpawn;
        // Empty means that the value set before the spawn still holds at death.
        std::optional<float> atDeath;  // changed while the enemy lives
        float reward;
    };
    const Case cases[] = {
        {"nothing per level", 0.0f, std::nullopt, 10.0f + 2.0f},
        {"the service's value", 1.5f, std::nullopt, 10.0f + 2.0f + 1.5f},
        {"changed while the enemy lives", 1.5f, 4.0f, 10.0f + 2.0f + 4.0f},
    };
    enemyRecord.coinValue = 10.0f;
    scene.prefs().SetInt(SavedKeys::Income, 2);
    // The economy found (and so made) the service on its first frame.
    UpgradeManager* upgrades = economy->upgradeManager.Get();
    ASSERT_NE(upgrades, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the spawn so that the last case can tell the two moments apart: it expects 50
        // + 10 + 2 + 4 = 66, while a value copied at the spawn would give 63.5.
        upgrades->incomeUpgradePerIncreaseValue = c.atSpawn;
        Enemy* enemy = SpawnEnemy({0, 0, 10});
        scene.Step();
        if (c.atDeath) upgrades->incomeUpgradePerIncreaseValue = *c.atDeath;
        // Puts the balance back to 50, so the rewards of earlier cases do not add up.
        SetCoins(50.0f);
        enemy->TakeDamage(1000.0f);
        EXPECT_FLOAT_EQ(Coins(), 50.0f + c.reward);
    }
}

TEST_F(EnemyBaseTest, HitsShowTheHealthBarUntil1Point2SecondsAfterTheLast) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    platform::Slider* bar = enemy->healthSlider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->maxValue(), 100.0f);
    enemy->TakeDamage(30.0f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 70.0f);
    StepSeconds(1.0f);
    enemy->TakeDamage(10.0f);
    // Now 2.0 s after the first hit but 1.0 s after the second. The bar is still shown because the
    // second hit started the wait again.
    StepSeconds(1.0f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 60.0f);
    // 1.3 s after the last hit, just past the 1.2 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
