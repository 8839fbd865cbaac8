/*
 * Follows a killed unit or enemy from the lethal hit through the wait and the sinking to its
 * removal. Time is advanced in frames, and the body is watched through a Ref, which turns false
 * once the object is destroyed. The tests also cover a paused clock and objects removed while
 * their timed steps are still pending.
 */
#include "battle/DeathState.h"

#include "platform/Animator.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class DeathStateTest : public BattleFixture {};

TEST_F(DeathStateTest, TheBodySinksAfterTwoSecondsAndIsGoneAtFour) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    scene.Step();
    platform::Ref<platform::SceneObject> body(&unit->gameObject());
    auto* death = static_cast<DeathState*>(unit->deathState.Get());
    unit->TakeDamage(1000.0f);
    EXPECT_TRUE(IsIn<DeathState>(*unit->stateMachine()));
    EXPECT_EQ(death->meshRenderer->sharedMaterial(),
              BattleTemplates::DeathMaterial()->deathMaterial);

    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(body->transform().position().y, 0.0f);
    StepSeconds(1.0f);
    // 1.9 + 1.0 = 2.9 s after the hit, so 0.9 s into the sinking.
    EXPECT_NEAR(body->transform().position().y, -0.5625f, 0.05f);
    // Brings the total to 4.1 s, just past the removal at four.
    StepSeconds(1.2f);
    EXPECT_FALSE(body);
}

TEST_F(DeathStateTest, APausedGameHoldsTheBody) {
    Enemy* enemy = SpawnEnemy({0, 0, 5});
    scene.Step();
    platform::Ref<platform::SceneObject> body(&enemy->gameObject());
    enemy->TakeDamage(1000.0f);
    // One second into the sinking, so the pause below catches the body in motion.
    StepSeconds(3.0f);
    const float y = body->transform().position().y;
    EXPECT_LT(y, 0.0f);
    platform::Time::timeScale = 0.0f;
    // The frames still run, but with a time scale of 0 they add no game time to the sinking.
    StepSeconds(5.0f);
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->transform().position().y, y);
    platform::Time::timeScale = 1.0f;
    // 3.0 + 1.1 = 4.1 s of game time; the paused frames did not count.
    StepSeconds(1.1f);
    EXPECT_FALSE(body);
}

TEST_F(DeathStateTest, AUnitRemovedMidwayLeavesNothingToRun) {
    UnitBase* dying = SpawnUnit({0, 0, 0});
    UnitBase* hurt = SpawnUnit({2, 0, 0});
    scene.Step();
    dying->TakeDamage(1000.0f);
    hurt->TakeDamage(10.0f);
    StepSeconds(1.0f);
    // Gone before its sink and its health-bar hide: neither runs, and the loss no longer
    // reaches the destroyed unit.
    scene.Destroy(&dying->gameObject());
    scene.Destroy(&hurt->gameObject());
    StepSeconds(4.0f);
    flow->GameFail();
    EXPECT_EQ(fail->hits, 1);
    // The one subscriber left is the fixture's own fail counter.
    EXPECT_EQ(GameManager::OnGameFail().Count(), 1u);
}

}  // namespace
}  // namespace game::testing
