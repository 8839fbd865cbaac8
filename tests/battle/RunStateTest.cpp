/*
 * Checks how units and enemies look for a target, walk to it and go over to attacking. Searches
 * run on frames whose count is a multiple of 8, so the tests step past such a frame before they
 * look at the state. A target in range leads to the attack state, and one farther off is walked to
 * through the navigation agent. Enemies look at registered player units first and turn to the
 * castle when there are none. Two tests build a navigation mesh, because they check real movement
 * and routes.
 */
#include "battle/RunState.h"

#include "battle/EnemyRunState.h"
#include "combat/AttackState.h"
#include "combat/EnemyAttackState.h"
#include "platform/Animator.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class RunStateTest : public BattleFixture {
  protected:
    // Steps until the frame after the next search (searches fall on multiples of 8).
    void StepPastSearch() {
        // The body runs before the condition is tested, so calling this twice covers two searches.
        // From a count of 1 it goes on to 9, past the search at 8.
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
    // The flag belongs to the walk: the next test sees it true while the unit is still on its way.
    EXPECT_FALSE(static_cast<RunState*>(unit->runState.Get())->isTargetedEnemy);
}

TEST_F(RunStateTest, ATargetBeyondTheRangeIsWalkedToAndDroppedWhenDestroyed) {
    monster.attackRange = 2.0f;
    UnitBase* unit = SpawnUnit({0, 0, 0});
    // Just 0.01 beyond the range, so the unit has to walk.
    Enemy* enemy = SpawnEnemy({0, 0, 2.01f});
    StepPastSearch();
    auto* run = static_cast<RunState*>(unit->runState.Get());
    EXPECT_TRUE(IsIn<RunState>(*unit->stateMachine()));
    EXPECT_TRUE(run->isTargetedEnemy);
    EXPECT_EQ(run->targetMonster.Get(), &enemy->gameObject());
    EXPECT_FALSE(run->navMeshAgent->isStopped());

    scene.Destroy(&enemy->gameObject());
    // These two frames follow directly on a search and contain no other, so the lost target is
    // dropped without waiting for the next one.
    scene.Step(2);
    EXPECT_FALSE(run->isTargetedEnemy);
    EXPECT_TRUE(run->navMeshAgent->isStopped());
}

TEST_F(RunStateTest, AnEnemyWithoutPlayerUnitsTurnsToTheCastleForGood) {
    // The castle lives on coins, so it needs some to be a live target.
    SetCoins(100.0f);
    FakeCastleUnit* proxy = Proxy({0, 0, 0});
    // Exactly the record's attack range of 1.5 from the proxy, so the enemy attacks without
    // walking.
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
    // The unit stands 0.5 from the enemy and is registered, so a new search would find it. The
    // enemy keeps the proxy as its target all the same.
    units->AddUnitToList(false, unit->transform());
    StepSeconds(2.0f);
    EXPECT_TRUE(IsIn<EnemyAttackState>(*enemy->stateMachine()));
    EXPECT_EQ(enemy->targetMonster.Get(), proxy);
}

TEST_F(RunStateTest, AnEnemyPrefersRegisteredPlayerUnitsOverTheCastle) {
    Proxy({0, 0, 0});
    UnitBase* unit = SpawnUnit({0, 0, 2.5f});
    // The proxy at 1.5 and the unit at 1.0 are both within attack range, so the choice does not
    // come down to reach.
    Enemy* enemy = SpawnEnemy({0, 0, 1.5f});
    scene.Step();
    // Added by hand, as there is no deployment volume here to register the unit.
    units->AddUnitToList(false, unit->transform());
    StepPastSearch();
    EXPECT_TRUE(IsIn<EnemyAttackState>(*enemy->stateMachine()));
    EXPECT_EQ(enemy->targetMonster.Get(), unit);
    EXPECT_FALSE(enemy->targetedCastle);
}

TEST_F(RunStateTest, UnitsBeyondTheCrowdsFirstSizeStillWalk) {
    platform::NavCrowdSettings crowd;
    // Room for two agents at first, while the enemy and six units need seven, so the crowd has to
    // grow during the test.
    crowd.initialAgents = 2;
    auto& navigation = scene.System<platform::Navigation>();
    ASSERT_TRUE(navigation.BuildMesh({{-4.0f, -10.0f, 4.0f, 34.0f, 0.0f}}, {}, crowd));
    SpawnEnemy({0, 0, 20});
    std::vector<UnitBase*> spawned;
    for (int i = 0; i < 6; ++i) spawned.push_back(SpawnUnit({-2.5f + i, 0, 0}));
    StepSeconds(2.0f);
    EXPECT_GE(navigation.crowd().Capacity(), 7);
    for (UnitBase* unit : spawned) {
        EXPECT_TRUE(unit->gameObject().GetComponent<platform::NavAgent>()->isOnNavMesh());
        // At speed 2 a unit could cover about 4 in two seconds. Asking for more than 1.5 leaves
        // time for the wait before its first search.
        EXPECT_GT(unit->transform().position().z, 1.5f) << unit->transform().position().x;
    }
}

TEST_F(RunStateTest, AWalkAnimatesOncePerChangeAndReRoutesOnceASecond) {
    ASSERT_TRUE(
        scene.System<platform::Navigation>().BuildMesh({{-4.0f, -10.0f, 4.0f, 34.0f, 0.0f}}));
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = SpawnEnemy({0, 0, 12});
    // With its agent off the enemy stays where the test puts it, so a changed destination comes
    // from the test's own move.
    enemy->gameObject().GetComponent<platform::NavAgent>()->SetEnabled(false);
    auto* run = static_cast<RunState*>(unit->runState.Get());
    auto* animator = unit->gameObject().GetComponent<platform::Animator>();
    StepPastSearch();
    ASSERT_TRUE(run->isTargetedEnemy);
    EXPECT_TRUE(run->idleAnimPlaying());  // not moving yet at its first search
    StepPastSearch();
    EXPECT_FALSE(run->idleAnimPlaying());
    EXPECT_TRUE(animator->IsInState("walk"));

    // The target steps aside: searches keep the old route, the once-a-second re-route follows.
    enemy->transform().SetPosition({2, 0, 6});
    int reRoutes = 0;
    // 61 frames contain at least seven searches. If searches also changed the route, the count
    // below would not be 1.
    for (int i = 0; i < 61; ++i) {
        const float before = run->navMeshAgent->destination().z;
        scene.Step();
        const float after = run->navMeshAgent->destination().z;
        // An untouched destination is the same float, so exact comparison is enough to spot a
        // change.
        if (after == before) continue;
        ++reRoutes;
        // The timer returns to 0 in the frame of the re-route, which starts the next interval.
        EXPECT_FLOAT_EQ(run->currentTime(), 0.0f);
        EXPECT_NEAR(after, 6.0f, 0.1f);
    }
    EXPECT_EQ(reRoutes, 1);

    // Its target gone, the unit halts and turns idle at the next search.
    scene.Destroy(&enemy->gameObject());
    StepPastSearch();
    StepPastSearch();
    EXPECT_TRUE(run->navMeshAgent->isStopped());
    EXPECT_TRUE(run->idleAnimPlaying());
}

}  // namespace
}  // namespace game::testing
