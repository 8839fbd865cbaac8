/*
 * Checks a projectile's flight, its arrival and the effects it starts. Shoot fires through
 * RangedAttackType, as a unit's attack would, and hands back the spawned Projectile. Tests then
 * either step the scene so that the shot flies to its target, or call Arrived directly to look at
 * the hit alone. Damage is read from the target's health, or from the coins when the castle is
 * hit.
 */
#include "combat/Projectile.h"

#include "combat/FireEffect.h"
#include "combat/PoisonEffect.h"
#include "combat/RangedAttackType.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

class ProjectileTest : public BattleFixture {
  protected:
    Projectile* Shoot(glm::vec3 from, IDamageable& target, float damage, bool toxic = false,
                      bool fire = false) {
        RangedAttackType ranged(BattleTemplates::ProjectileTemplate("shot", 10.0f, toxic, fire));
        platform::SceneObject* gun = scene.CreateObject("FirePosition");
        gun->transform().localPosition = from;
        // The gun is itself a root, so it must exist before the count is taken; the count is then
        // the index of the next root added, which is the shot.
        const std::size_t before = scene.roots().size();
        ranged.Attack(target, damage, &gun->transform(), nullptr);
        return scene.roots()[before]->GetComponent<Projectile>();
    }
};

TEST_F(ProjectileTest, AShotFliesLevelAndFollowsATargetThatMovesSideways) {
    Enemy* enemy = SpawnEnemy({0, 0, 8});
    scene.Step();
    Projectile* shot = Shoot({0, 1, 0}, *enemy, 25.0f);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(shot->target(), &enemy->gameObject());
    const glm::quat rotation = shot->transform().rotation();
    float lastX = 0.0f;
    // The loop ends when the shot arrives; the 120 frames only bound it, should it never do so.
    for (int frame = 0; frame < 120 && shot->active(); ++frame) {
        enemy->transform().SetPosition(enemy->transform().position() + glm::vec3(0.05f, 0, 0));
        scene.Step();
        // The target stands at height 0, yet the shot keeps the height of 1 it was fired from.
        EXPECT_FLOAT_EQ(shot->transform().position().y, 1.0f);
        EXPECT_GE(shot->transform().position().x, lastX);
        lastX = shot->transform().position().x;
    }
    // The enemy drifts 0.05 a frame, so passing 0.5 takes more than ten frames of following; a
    // shot aimed once at the starting point would stay at x 0.
    EXPECT_GT(lastX, 0.5f);
    EXPECT_EQ(shot->transform().rotation(), rotation);
    EXPECT_FALSE(shot->active());
    EXPECT_FALSE(shot->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(enemy->health, 75.0f);
}

TEST_F(ProjectileTest, AShotAtADeadTargetArrivesAtTheBodyAndDealsNothing) {
    Enemy* first = SpawnEnemy({0, 0, 5});
    Enemy* target = SpawnEnemy({0, 0, 8});
    scene.Step();
    Projectile* shot = Shoot({0, 1, 0}, *target, 25.0f);
    // This kills the target while the shot is under way, and is the single hit counted at the end.
    target->TakeDamage(500.0f);
    const float health = target->health;
    StepSeconds(1.0f);
    EXPECT_FALSE(shot->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(target->health, health);
    // Flown through on the way.
    EXPECT_FLOAT_EQ(first->health, 100.0f);
    EXPECT_EQ(kill->hits, 1);
}

TEST_F(ProjectileTest, AShotWhoseTargetIsDestroyedSwitchesOff) {
    Enemy* target = SpawnEnemy({0, 0, 8});
    scene.Step();
    Projectile* shot = Shoot({0, 1, 0}, *target, 25.0f);
    scene.Step();
    scene.Destroy(&target->gameObject());
    scene.Step();
    // The shot is still on after the step that removes the target and switches itself off in the
    // one after.
    EXPECT_TRUE(shot->gameObject().activeSelf());
    scene.Step();
    EXPECT_FALSE(shot->gameObject().activeSelf());
    // Arriving clears active(), and this shot never arrived, so its object is off while the flag
    // stays set.
    EXPECT_TRUE(shot->active());
}

TEST_F(ProjectileTest, ToxicAndFireShotsStartEffectsOnEnemiesButNotOnTheCastle) {
    Enemy* enemy = SpawnEnemy({0, 0, 3});
    auto* poison = enemy->gameObject().GetComponent<PoisonEffect>();
    auto* burn = enemy->gameObject().GetComponent<FireEffect>();
    FakeCastleUnit* proxy = Proxy({0, 0, -3});
    auto* proxyBurn = proxy->gameObject().AddComponent<FireEffect>();
    // The castle's proxy gets a working flame template, since an effect without one would not
    // start anyway and the check below would prove nothing.
    proxyBurn->fireEffectPrefab = burn->fireEffectPrefab;
    scene.Step();

    // 150 damage against 100 health makes the shot lethal.
    Projectile* atEnemy = Shoot({0, 0.5f, 0}, *enemy, 150.0f, true, true);
    atEnemy->Arrived(*enemy);
    // A lethal shot still starts the effects on the body.
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(poison->IsRunning());
    EXPECT_TRUE(burn->IsRunning());
    EXPECT_FALSE(atEnemy->gameObject().activeSelf());

    SetCoins(100.0f);
    Projectile* atCastle = Shoot({0, 0.5f, 0}, *proxy, 10.0f, true, true);
    atCastle->Arrived(*proxy);
    // A hit on the castle is paid in coins, here 20 for 10 damage.
    EXPECT_FLOAT_EQ(Coins(), 80.0f);
    EXPECT_FALSE(proxyBurn->IsRunning());
}

}  // namespace
}  // namespace game::testing
