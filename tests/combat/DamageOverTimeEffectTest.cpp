#include <vector>

#include "combat/FireEffect.h"
#include "combat/MonsterStatManager.h"
#include "combat/PoisonEffect.h"
#include "combat/Projectile.h"
#include "combat/RangedAttackType.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

class DamageOverTimeEffectTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        stats = scene.CreateObject("MonsterStatManager")->AddComponent<MonsterStatManager>();
        stats->burningDamage = 4.0f;
        stats->poisonDamage = 3.0f;
        enemyRecord.health = 1000.0f;
    }
    // A shot of `damage` that has just touched `enemy`.
    void Hit(Enemy* enemy, float damage, bool toxic, bool fire) {
        RangedAttackType ranged(BattleTemplates::ProjectileTemplate("shot", 10.0f, toxic, fire));
        platform::SceneObject* gun = scene.CreateObject("FirePosition");
        const std::size_t before = scene.roots().size();
        ranged.Attack(*enemy, damage, &gun->transform(), nullptr);
        scene.roots()[before]->GetComponent<Projectile>()->Arrived(*enemy);
    }
    static FireEffect* Burn(Enemy* enemy) { return enemy->gameObject().GetComponent<FireEffect>(); }
    static PoisonEffect* Poison(Enemy* enemy) {
        return enemy->gameObject().GetComponent<PoisonEffect>();
    }

    MonsterStatManager* stats = nullptr;
};

TEST_F(DamageOverTimeEffectTest, AFireAndToxicShotStartsBothAndEachTicksSevenTimes) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    Hit(enemy, 20.0f, true, true);
    // The first ticks fall in the same frame as the shot's own damage.
    EXPECT_FLOAT_EQ(enemy->health, 1000.0f - 20.0f - 4.0f - 3.0f);

    // Halfway between ticks, which come at 0, 1.5, ... 9 s.
    std::vector<float> lost;
    StepSeconds(0.75f);
    for (int k = 0; k < 8; ++k) {
        lost.push_back(1000.0f - 20.0f - enemy->health);
        StepSeconds(1.5f);
    }
    EXPECT_EQ(lost, (std::vector<float>{7, 14, 21, 28, 35, 42, 49, 49}));

    // Each shows its own visual on the enemy, at its own height, until 10.5 s.
    for (DamageOverTimeEffect* effect :
         std::vector<DamageOverTimeEffect*>{Burn(enemy), Poison(enemy)}) {
        EXPECT_FALSE(effect->IsRunning());
    }
    EXPECT_EQ(enemy->transform().Find("BurningEffect"), nullptr);
}

TEST_F(DamageOverTimeEffectTest, TheVisualsSitOnTheEnemyAndGoWhenTheTicksAreDone) {
    Enemy* enemy = SpawnEnemy({2, 0, 10});
    scene.Step();
    Hit(enemy, 1.0f, true, true);
    scene.Step();
    platform::SceneObject* flames = Burn(enemy)->activeEffect();
    platform::SceneObject* bubbles = Poison(enemy)->activeEffect();
    ASSERT_TRUE(flames && bubbles);
    EXPECT_EQ(flames->transform().parent(), &enemy->transform());
    EXPECT_EQ(flames->transform().localPosition, glm::vec3(0, FireEffect::kVisualHeight, 0));
    EXPECT_EQ(bubbles->transform().localPosition, glm::vec3(0, PoisonEffect::kVisualHeight, 0));
    const platform::Ref<platform::SceneObject> flamesRef(flames);

    StepSeconds(10.4f);
    EXPECT_TRUE(Burn(enemy)->IsRunning());
    EXPECT_TRUE(flamesRef);
    StepSeconds(0.2f);
    EXPECT_FALSE(Burn(enemy)->IsRunning());
    EXPECT_FALSE(flamesRef);
}

TEST_F(DamageOverTimeEffectTest, ASecondFireShotDealsItsDamageButLeavesTheRunningBurnAlone) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    Hit(enemy, 10.0f, false, true);
    platform::SceneObject* flames = Burn(enemy)->activeEffect();
    StepSeconds(3.75f);  // three ticks
    const float timer = Burn(enemy)->timer();
    const float health = enemy->health;
    Hit(enemy, 10.0f, false, true);
    EXPECT_FLOAT_EQ(enemy->health, health - 10.0f);
    EXPECT_EQ(Burn(enemy)->activeEffect(), flames);
    EXPECT_FLOAT_EQ(Burn(enemy)->timer(), timer);
    // It ends when the first one would have: seven ticks in all.
    StepSeconds(10.0f);
    EXPECT_FLOAT_EQ(enemy->health, 1000.0f - 20.0f - 7 * 4.0f);
    EXPECT_FALSE(Burn(enemy)->IsRunning());
    // Once it has ended, the next shot starts it afresh.
    Hit(enemy, 0.0f, false, true);
    EXPECT_TRUE(Burn(enemy)->IsRunning());
}

TEST_F(DamageOverTimeEffectTest, ARaiseOfTheBurningDamageOnlyChangesBurnsStartedAfterIt) {
    Enemy* early = SpawnEnemy({0, 0, 10});
    Enemy* late = SpawnEnemy({3, 0, 10});
    scene.Step();
    Hit(early, 0.0f, false, true);
    stats->burningDamage += 1.0f;
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(early->health, 1000.0f - 2 * 4.0f);
    EXPECT_FLOAT_EQ(Burn(early)->tickDamage(), 4.0f);
    Hit(late, 0.0f, false, true);
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(early->health, 1000.0f - 3 * 4.0f);
    EXPECT_FLOAT_EQ(late->health, 1000.0f - 2 * 5.0f);
}

TEST_F(DamageOverTimeEffectTest, AnEffectWithoutItsTemplateNeverStartsAndDealsNothing) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    Burn(enemy)->fireEffectPrefab = {};
    scene.Step();
    Hit(enemy, 0.0f, true, true);
    StepSeconds(3.0f);
    EXPECT_FALSE(Burn(enemy)->IsRunning());
    EXPECT_TRUE(Poison(enemy)->IsRunning());
    EXPECT_FLOAT_EQ(enemy->health, 1000.0f - 3 * 3.0f);
}

TEST_F(DamageOverTimeEffectTest, TicksOnADeadBodyDoNothingAndTheEnemyGoingEndsEverything) {
    enemyRecord.health = 30.0f;
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    // A shot can land before the enemy's own first frame: the effect still finds its enemy.
    Hit(enemy, 25.0f, true, true);
    EXPECT_FLOAT_EQ(enemy->health, 30.0f - 25.0f - 7.0f);
    EXPECT_EQ(kill->hits, 1);
    StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(enemy->health, -2.0f);
    EXPECT_TRUE(Burn(enemy)->IsRunning());

    // Gone with its object: the routines stop, the visuals go, nothing ticks into freed memory.
    const platform::Ref<platform::SceneObject> flames(Burn(enemy)->activeEffect());
    scene.Destroy(&enemy->gameObject());
    scene.Step();
    EXPECT_FALSE(flames);
    StepSeconds(12.0f);
    EXPECT_EQ(kill->hits, 1);
}

// Switched off, an enemy's routines stop; its effects must not stay "running" with nothing
// ticking, nor start a second routine beside a stale one when it comes back.
TEST_F(DamageOverTimeEffectTest, AnEnemySwitchedOffEndsItsEffectsAndCanBurnAfreshLater) {
    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    Hit(enemy, 0.0f, false, true);
    StepSeconds(1.6f);
    enemy->gameObject().SetActive(false);
    EXPECT_FALSE(Burn(enemy)->IsRunning());
    scene.Step();
    enemy->gameObject().SetActive(true);
    const float health = enemy->health;
    Hit(enemy, 0.0f, false, true);
    StepSeconds(12.0f);
    EXPECT_FLOAT_EQ(enemy->health, health - 7 * 4.0f);
    EXPECT_FALSE(Burn(enemy)->IsRunning());
}

}  // namespace
}  // namespace game::testing
