#include "battle/RunState.h"

#include "battle/EnemyRunState.h"
#include "combat/AttackState.h"
#include "combat/EnemyAttackState.h"
#include "platform/NavAgent.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class RunStateTest : public BattleFixture {
  protected:
    // Steps until the frame after the next search (searches fall on multiples of 8).
    void StepPastSearch() {
        do {
            scene.Step();
        } while (platform::Time::frameCount() % 8 != 1);
    }
};

TEST_F(RunStateTest, ATargetExactlyAtTheRangeIsAttacked) {
    monster.attackRange = 2.0f;
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = SpawnEnemy({0, 0, 2});
    StepPastSearch();
    EXPECT_TRUE(IsIn<AttackState>(*unit->stateMachine()));
    EXPECT_EQ(unit->targetMonster.Get(), enemy);
    EXPECT_FALSE(static_cast<RunState*>(unit->runState.Get())->isTargetedEnemy);
}

TEST_F(RunStateTest, ATargetBeyondTheRangeIsWalkedToAndDroppedWhenDestroyed) {
    monster.attackRange = 2.0f;
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = SpawnEnemy({0, 0, 2.01f});
    StepPastSearch();
    auto* run = static_cast<RunState*>(unit->runState.Get());
    EXPECT_TRUE(IsIn<RunState>(*unit->stateMachine()));
    EXPECT_TRUE(run->isTargetedEnemy);
    EXPECT_EQ(run->targetMonster.Get(), &enemy->gameObject());
    EXPECT_FALSE(run->navMeshAgent->isStopped());

    scene.Destroy(&enemy->gameObject());
    scene.Step(2);
    EXPECT_FALSE(run->isTargetedEnemy);
    EXPECT_TRUE(run->navMeshAgent->isStopped());
}

TEST_F(RunStateTest, AnEnemyWithoutPlayerUnitsTurnsToTheCastleForGood) {
    SetCoins(100.0f);
    FakeCastleUnit* proxy = Proxy({0, 0, 0});
    Enemy* enemy = SpawnEnemy({0, 0, 1.5f});
    StepPastSearch();
    EXPECT_TRUE(IsIn<EnemyAttackState>(*enemy->stateMachine()));
    EXPECT_TRUE(enemy->targetedCastle);
    EXPECT_EQ(enemy->targetMonster.Get(), proxy);
    StepSeconds(1.0f);
    EXPECT_LT(Coins(), 100.0f);

    // The castle falls: the proxy reports not alive, and a player unit comes near.
    SetCoins(0.0f);
    UnitBase* unit = SpawnUnit({0, 0, 2.0f});
    units->AddUnitToList(false, unit->transform());
    StepSeconds(2.0f);
    EXPECT_TRUE(IsIn<EnemyAttackState>(*enemy->stateMachine()));
    EXPECT_EQ(enemy->targetMonster.Get(), proxy);
}

TEST_F(RunStateTest, AnEnemyPrefersRegisteredPlayerUnitsOverTheCastle) {
    Proxy({0, 0, 0});
    UnitBase* unit = SpawnUnit({0, 0, 2.5f});
    Enemy* enemy = SpawnEnemy({0, 0, 1.5f});
    scene.Step();
    units->AddUnitToList(false, unit->transform());
    StepPastSearch();
    EXPECT_TRUE(IsIn<EnemyAttackState>(*enemy->stateMachine()));
    EXPECT_EQ(enemy->targetMonster.Get(), unit);
    EXPECT_FALSE(enemy->targetedCastle);
}

}  // namespace
}  // namespace game::testing
