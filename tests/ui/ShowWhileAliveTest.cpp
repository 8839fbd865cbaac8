/*
 * Puts one badge two levels below an enemy and another outside any fighter, then kills the enemy
 * to see which objects are switched off.
 */
#include "ui/ShowWhileAlive.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

using ShowWhileAliveTest = BattleFixture;

TEST_F(ShowWhileAliveTest, ABadgeOnAFighterGoesWhenTheFighterDies) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    platform::SceneObject* holder = scene.CreateObject("Visual", &enemy->gameObject());
    platform::SceneObject* badge = scene.CreateObject("Badge", holder);
    badge->AddComponent<ShowWhileAlive>();
    // Outside any fighter there is nobody to show it for.
    platform::SceneObject* stray = scene.CreateObject("Stray");
    stray->AddComponent<ShowWhileAlive>();
    scene.Step(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(stray->activeSelf());

    enemy->TakeDamage(1000.0f);
    scene.Step();
    EXPECT_FALSE(badge->activeSelf());
    // The badge hides its own object and leaves the parent it hangs from alone.
    EXPECT_TRUE(holder->activeSelf());
}

}  // namespace
}  // namespace game::testing
