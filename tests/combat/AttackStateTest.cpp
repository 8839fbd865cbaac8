/*
 * Drives units and enemies through their attack and run states, checking when an attack starts,
 * what its hit frame delivers and when a dead target sends the attacker back to running. A timer
 * that begins at 5 s is measured against fireRate; starting an attack clears canAttack, and a hit
 * frame that lands its blow sets it again. Engage enters the attack state by hand against an enemy
 * out of range, so the test picks the moment, and AttackAnimationReceiver can be called directly
 * to stand for the hit frame.
 */
#include "combat/AttackState.h"

#include <string>
#include <vector>

#include "battle/EnemyRunState.h"
#include "battle/RunState.h"
#include "combat/EnemyAttackState.h"
#include "platform/Animator.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

// The log is borrowed from the test and has to outlive every run of the ability. Probes that share
// one log show the order in which they ran.
struct ProbeAbility : IAttackAbility {
    ProbeAbility(std::vector<std::string>* log, std::string name) : log(log), name(name) {}
    void ExecuteAbility(AttackState& attackState) override {
        log->push_back(name);
        sawTarget = attackState.Target();
    }
    std::vector<std::string>* log;
    std::string name;
    IDamageable* sawTarget = nullptr;
};

class AttackStateTest : public BattleFixture {
  protected:
    // A unit whose run state has just picked `target`, entering its attack state.
    AttackState* Engage(UnitBase* unit, IDamageable* target) {
        // The target is set first, because entering the state can start an attack within the same
        // call.
        unit->targetMonster = target;
        unit->stateMachine()->ChangeState(unit->attackState.Get());
        return static_cast<AttackState*>(unit->attackState.Get());
    }
    platform::Animator* AnimatorOf(UnitBase* unit) {
        return unit->gameObject().GetComponent<platform::Animator>();
    }
    // Far beyond the unit's range, so its run state never re-enters the attack by itself.
    Enemy* DistantEnemy() { return SpawnEnemy({0, 0, 15}); }
};

TEST_F(AttackStateTest, TheFirstAttackWaitsForTheFireRateBeyondTheStartingTimer) {
    struct Case {
        float fireRate;
        bool attackOnEntry;
    };
    // With the timer beginning at 5 s, rates of 1 and 5 are due on entry, while 7 has 2 s to wait:
    // after 1.9 s the timer reads 6.9, and 0.15 s later it has passed 7 and started over.
    for (const Case& c : {Case{1.0f, true}, Case{5.0f, true}, Case{7.0f, false}}) {
        monster.fireRate = c.fireRate;
        UnitBase* unit = SpawnUnit({0, 0, 0});
        Enemy* enemy = DistantEnemy();
        scene.Step();
        AttackState* attack = Engage(unit, enemy);
        EXPECT_EQ(AnimatorOf(unit)->IsTriggerSet("attack"), c.attackOnEntry) << c.fireRate;
        EXPECT_EQ(AnimatorOf(unit)->IsTriggerSet("idle"), !c.attackOnEntry) << c.fireRate;
        EXPECT_EQ(attack->canAttack(), !c.attackOnEntry) << c.fireRate;
        if (c.attackOnEntry) continue;
        StepSeconds(1.9f);
        EXPECT_TRUE(attack->canAttack());
        StepSeconds(0.15f);
        EXPECT_FALSE(attack->canAttack());
        EXPECT_LT(attack->attackTimer(), 0.1f);
    }
}

TEST_F(AttackStateTest, TheTimerKeepsItsValueAcrossLeavingAndComingBack) {
    monster.fireRate = 7.0f;
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = DistantEnemy();
    scene.Step();
    AttackState* attack = Engage(unit, enemy);
    StepSeconds(1.2f);
    unit->stateMachine()->ChangeState(unit->runState.Get());
    // The starting 5 s plus 1.2 s in the attack state give 6.2; the second spent in the run state
    // adds nothing.
    const float kept = attack->attackTimer();
    EXPECT_NEAR(kept, 6.2f, 0.02f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(attack->attackTimer(), kept);

    Engage(unit, enemy);
    EXPECT_TRUE(attack->canAttack());
    // From 6.2 there is 0.8 s left: still waiting after 0.75 s, attacking by 0.85 s. A timer put
    // back to 5 would need 2 s.
    StepSeconds(0.75f);
    EXPECT_TRUE(attack->canAttack());
    StepSeconds(0.1f);
    EXPECT_FALSE(attack->canAttack());
}

TEST_F(AttackStateTest, TheHitFrameDeliversTheBlowThenRunsTheAbilitiesInOrder) {
    UnitBase* unit = SpawnUnit({0, 0, 0}, 100.0f, 12.0f);
    Enemy* enemy = DistantEnemy();
    scene.Step();
    std::vector<std::string> log;
    auto* attack = static_cast<AttackState*>(unit->attackState.Get());
    // The null entry between the probes has to be skipped without keeping the second one from
    // running.
    attack->AttackAbilities = {std::make_shared<ProbeAbility>(&log, "first"), nullptr,
                               std::make_shared<ProbeAbility>(&log, "second")};
    Engage(unit, enemy);
    // The default clip lands its blow 0.5 s in.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(enemy->health, 100.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(enemy->health, 88.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(attack->canAttack());
}

TEST_F(AttackStateTest, ATargetThatDiesBeforeTheHitFrameTakesNothingAndTheUnitRunsAgain) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = DistantEnemy();
    scene.Step();
    std::vector<std::string> log;
    AttackState* attack = Engage(unit, enemy);
    attack->AttackAbilities = {std::make_shared<ProbeAbility>(&log, "ability")};
    while (platform::Time::frameCount() % 5 != 1) scene.Step();
    // The frame count now leaves remainder 1 when divided by 5, so four frames pass before the one
    // that checks the target. The kill falls between the start of the attack and its hit frame.
    enemy->TakeDamage(500.0f);
    const float health = enemy->health;
    attack->AttackAnimationReceiver();
    EXPECT_FLOAT_EQ(enemy->health, health);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(attack->canAttack());

    // The check waits for the next frame whose count is a multiple of 5.
    scene.Step(4);
    EXPECT_TRUE(IsIn<AttackState>(*unit->stateMachine()));
    scene.Step();
    EXPECT_TRUE(IsIn<RunState>(*unit->stateMachine()));
}

TEST_F(AttackStateTest, AnAttackerWithoutAnAttackKindCannotAttack) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    auto* attack = static_cast<AttackState*>(unit->attackState.Get());
    attack->attackTypeObject = nullptr;
    Enemy* enemy = DistantEnemy();
    scene.Step();
    Engage(unit, enemy);
    // A blow that lands would set canAttack again; without an attack kind the hit frame leaves
    // both the health and the flag as they were.
    attack->AttackAnimationReceiver();
    EXPECT_FLOAT_EQ(enemy->health, 100.0f);
    EXPECT_FALSE(attack->canAttack());
}

TEST_F(AttackStateTest, IntervalsBelowOneCheckEveryFrame) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = DistantEnemy();
    // An interval of 0 cannot serve as a divisor of the frame count; it means a check on each
    // frame, so one step is enough to notice the dead target.
    static_cast<RunState*>(unit->runState.Get())->detectInterval = 0;
    AttackState* attack = static_cast<AttackState*>(unit->attackState.Get());
    attack->interval = 0;
    scene.Step();
    Engage(unit, enemy);
    enemy->TakeDamage(500.0f);
    scene.Step();
    EXPECT_TRUE(IsIn<RunState>(*unit->stateMachine()));
    // The run state then searches every frame.
    Enemy* near = SpawnEnemy({0, 0, 1});
    scene.Step(2);
    EXPECT_TRUE(IsIn<AttackState>(*unit->stateMachine()));
    EXPECT_EQ(unit->targetMonster.Get(), near);
}

TEST_F(AttackStateTest, AnEnemyWhosePlayerTargetDiesRunsAgain) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* enemy = SpawnEnemy({0, 0, 1});
    scene.Step();
    units->AddUnitToList(false, unit->transform());
    while (!IsIn<EnemyAttackState>(*enemy->stateMachine())) scene.Step();
    EXPECT_EQ(enemy->targetMonster.Get(), unit);
    unit->TakeDamage(1000.0f);
    // Any five consecutive frames include one whose count is a multiple of 5, so a check made
    // every fifth frame falls due whatever the count was at the kill.
    scene.Step(5);
    EXPECT_TRUE(IsIn<EnemyRunState>(*enemy->stateMachine()));
}

}  // namespace
}  // namespace game::testing
