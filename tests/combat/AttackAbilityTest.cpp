#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLayers.h"
#include "combat/AttackState.h"
#include "combat/DoubleAttackAbility.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/LightningAbility.h"
#include "combat/LightningStrike.h"
#include "combat/MonsterStatManager.h"
#include "combat/Projectile.h"
#include "platform/FloatingNumbers.h"
#include "scene/EffectTemplates.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

// A target that never dies and remembers every blow.
struct ProbeTarget : platform::Component, IDamageable {
    void TakeDamage(float damage) override { hits.push_back(damage); }
    bool IsAlive() const override { return true; }
    platform::Transform& MyTransform() override { return transform(); }
    platform::Component& AsComponent() override { return *this; }
    std::vector<float> hits;
};

class AttackAbilityTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        stats = scene.CreateObject("MonsterStatManager")->AddComponent<MonsterStatManager>();
        stats->lightningDamage = 30.0f;
        numbers->healNumber.name = "heal";
    }
    ProbeTarget* Probe(glm::vec3 at) {
        platform::SceneObject* o = scene.CreateObject("Probe");
        o->transform().localPosition = at;
        return o->AddComponent<ProbeTarget>();
    }
    // The unit's run state has just picked `target`; it enters its attack state.
    AttackState* Engage(UnitBase* unit, IDamageable* target) {
        unit->targetMonster = target;
        unit->stateMachine()->ChangeState(unit->attackState.Get());
        return static_cast<AttackState*>(unit->attackState.Get());
    }
    // The hit frames of `count` attacks, one after the other.
    static void Attack(AttackState* attack, int count = 1) {
        for (int i = 0; i < count; ++i) attack->AttackAnimationReceiver();
    }
    int Count(const std::string& style) {
        int n = 0;
        for (const auto& number : scene.System<platform::FloatingNumbers>().numbers())
            n += number.style.name == style;
        return n;
    }
    template <class T>
    int Live() {
        return static_cast<int>(scene.FindComponents<T>().size());
    }
    platform::Template Strike(float range = 2.5f) {
        return EffectTemplates::LightningStrikeTemplate(range,
                                                        BattleLayers::Bit(BattleLayers::Enemy));
    }
    Enemy* EnemyWithHealth(glm::vec3 at, float health) {
        Enemy* enemy = SpawnEnemy(at);
        enemy->health = health;
        return enemy;
    }

    MonsterStatManager* stats = nullptr;
};

TEST_F(AttackAbilityTest, ADoubleAttackTurnsSixAttacksIntoEightRightAfterTheThirdAndSixth) {
    struct Case {
        const char* prefab;
        bool ranged;
    };
    for (const Case& c : {Case{"MeleeMonsterUnit", false}, Case{"RangedMonsterUnit", true}}) {
        SCOPED_TRACE(c.prefab);
        monster.monsterPrefab = c.prefab;
        monster.ranged = c.ranged;
        monster.projectileSpeed = 10.0f;
        auto ability = std::make_shared<DoubleAttackAbility>();
        monster.attackAbilities = {ability};
        UnitBase* unit = SpawnUnit({0, 0, 0}, 100.0f, 7.0f);
        ProbeTarget* target = Probe({0, 0, 20});
        scene.Step();
        AttackState* attack = Engage(unit, target);
        const int shotsBefore = Live<Projectile>();
        std::vector<int> delivered;
        for (int i = 0; i < 6; ++i) {
            Attack(attack);
            // A melee blow lands at once; a shot is one more projectile on its way.
            delivered.push_back(c.ranged ? Live<Projectile>() - shotsBefore
                                         : static_cast<int>(target->hits.size()));
        }
        EXPECT_EQ(delivered, (std::vector<int>{1, 2, 4, 5, 6, 8}));
        if (!c.ranged) {
            EXPECT_EQ(target->hits, std::vector<float>(8, 7.0f));
        }
        EXPECT_EQ(ability->attackCounter(), 0);
    }
}

TEST_F(AttackAbilityTest, TwoUnitsSharingALifeStealRecordHealOnEveryThirdAttackOfThemBoth) {
    auto steal = std::make_shared<LifeStealAttackAbility>(15.0f);
    monster.attackAbilities = {steal};
    UnitBase* a = SpawnUnit({-1, 0, 0}, 100.0f);
    UnitBase* b = SpawnUnit({1, 0, 0}, 100.0f);
    ProbeTarget* target = Probe({0, 0, 20});
    scene.Step();
    AttackState* attackA = Engage(a, target);
    AttackState* attackB = Engage(b, target);
    // Alternating: a, b, a (third: a heals), b, a, b (sixth: b heals).
    std::vector<float> healthA, healthB;
    for (int i = 0; i < 6; ++i) {
        Attack(i % 2 == 0 ? attackA : attackB);
        healthA.push_back(a->health);
        healthB.push_back(b->health);
    }
    EXPECT_EQ(healthA, (std::vector<float>{100, 100, 115, 115, 115, 115}));
    EXPECT_EQ(healthB, (std::vector<float>{100, 100, 100, 100, 100, 115}));
    EXPECT_EQ(Count("heal"), 2);

    // The count belongs to the record: a unit deployed later carries it on.
    Attack(attackA, 2);
    UnitBase* late = SpawnUnit({0, 0, 1}, 50.0f);
    scene.Step();
    Attack(Engage(late, target));
    EXPECT_FLOAT_EQ(late->health, 65.0f);
    EXPECT_FLOAT_EQ(a->health, 115.0f);
}

TEST_F(AttackAbilityTest, AHealRaisesHealthAboveTheStartWithParticlesAndANumberButSkipsTheDead) {
    UnitBase* unit = SpawnUnit({0, 0, 0}, 100.0f);
    scene.Step();
    unit->Heal(40.0f);
    EXPECT_FLOAT_EQ(unit->health, 140.0f);
    EXPECT_TRUE(unit->healParticle->isPlaying());
    ASSERT_EQ(Count("heal"), 1);
    for (const auto& number : scene.System<platform::FloatingNumbers>().numbers()) {
        if (number.style.name == "heal") {
            EXPECT_EQ(number.text, "40");
        }
    }
    // The bar keeps the starting maximum; a heal does not refresh it.
    EXPECT_FLOAT_EQ(unit->healthSlider->maxValue(), 100.0f);

    unit->TakeDamage(500.0f);
    const float dead = unit->health;
    unit->Heal(40.0f);
    EXPECT_FLOAT_EQ(unit->health, dead);
    EXPECT_EQ(Count("heal"), 1);
}

TEST_F(AttackAbilityTest, AStrikeHitsTheThreeLivingEnemiesInItsSphereAndSkipsTheDeadOne) {
    std::vector<Enemy*> living = {EnemyWithHealth({0, 0, 10}, 100.0f),
                                  EnemyWithHealth({1.5f, 0, 10}, 100.0f),
                                  EnemyWithHealth({-1, 0, 11.5f}, 100.0f)};
    Enemy* dead = EnemyWithHealth({0.5f, 0, 9}, 100.0f);
    Enemy* beyond = EnemyWithHealth({0, 0, 15}, 100.0f);
    // Inside the sphere, but on a layer the strike does not look at (and harmless itself).
    UnitBase* unit = SpawnUnit({-1, 0, 9}, 100.0f, 0.0f);
    scene.Step();
    dead->TakeDamage(500.0f);
    const float deadHealth = dead->health;
    const int before = Count("");

    platform::SceneObject* strike = scene.CreateInstance(Strike(), {0, 0, 10});
    // Read on the strike's first frame, so a raise just before it counts.
    stats->lightningDamage = 35.0f;
    scene.Step();
    for (Enemy* enemy : living) EXPECT_FLOAT_EQ(enemy->health, 65.0f);
    EXPECT_FLOAT_EQ(dead->health, deadHealth);
    EXPECT_FLOAT_EQ(beyond->health, 100.0f);
    EXPECT_FLOAT_EQ(unit->health, 100.0f);
    // The dead body is found, but takes nothing: three numbers, not four.
    auto* lightning = strike->GetComponent<LightningStrike>();
    EXPECT_EQ(lightning->enemiesNearExplosion().size(), 4u);
    EXPECT_FLOAT_EQ(lightning->lightningDamage, 35.0f);
    EXPECT_EQ(Count("") - before, 3);

    // It strikes once, and is gone 2 s later.
    StepSeconds(1.9f);
    for (Enemy* enemy : living) EXPECT_FLOAT_EQ(enemy->health, 65.0f);
    EXPECT_EQ(Live<LightningStrike>(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Live<LightningStrike>(), 0);
}

TEST_F(AttackAbilityTest, EveryThirdAttackCallsLightningWhereTheTargetStandsAsTheShotLeaves) {
    monster.monsterPrefab = "RangedMonsterUnit";
    monster.ranged = true;
    monster.projectileSpeed = 2.0f;
    monster.attackAbilities = {std::make_shared<LightningAbility>(Strike())};
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* target = EnemyWithHealth({0, 0, 12}, 1000.0f);
    Enemy* neighbour = EnemyWithHealth({1, 0, 12}, 1000.0f);
    scene.Step();
    AttackState* attack = Engage(unit, target);
    Attack(attack, 2);
    EXPECT_EQ(Live<LightningStrike>(), 0);
    Attack(attack);
    std::vector<LightningStrike*> strikes = scene.FindComponents<LightningStrike>();
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->transform().position(), target->transform().position());
    EXPECT_EQ(strikes[0]->transform().parent(), nullptr);
    scene.Step();
    // The shots are still on their way; the strike has landed on both.
    EXPECT_FLOAT_EQ(target->health, 970.0f);
    EXPECT_FLOAT_EQ(neighbour->health, 970.0f);
}

// Delivers one hit frame in the middle of a frame and then takes the attacker and its target
// off the field, as a lethal blow would: they are gone at the end of that frame, before
// anything made during it has had its own first frame.
struct LastBlow : platform::Component {
    void OnUpdate() override {
        if (!attack) return;
        attack->AttackAnimationReceiver();
        for (platform::SceneObject* o : doomed) scene().Destroy(o);
        attack = nullptr;
    }
    AttackState* attack = nullptr;
    std::vector<platform::SceneObject*> doomed;
};

// Shared counters run for the whole run, but a strike is told only a place: an attacker and a
// target gone before it lands leave it nothing dead to point at.
TEST_F(AttackAbilityTest, AStrikeWhoseAttackerAndTargetAreGoneStillLandsOnTheLiving) {
    auto lightning = std::make_shared<LightningAbility>(Strike());
    monster.attackAbilities = {lightning};
    UnitBase* unit = SpawnUnit({0, 0, 0});
    Enemy* target = EnemyWithHealth({0, 0, 10}, 1000.0f);
    Enemy* neighbour = EnemyWithHealth({1, 0, 10}, 1000.0f);
    scene.Step();
    AttackState* attack = Engage(unit, target);
    Attack(attack, 2);
    auto* blow = scene.CreateObject("LastBlow")->AddComponent<LastBlow>();
    blow->attack = attack;
    blow->doomed = {&unit->gameObject(), &target->gameObject()};
    const platform::Ref<Enemy> targetRef(target);
    scene.Step();
    ASSERT_EQ(Live<LightningStrike>(), 1);
    EXPECT_FALSE(targetRef);
    EXPECT_FLOAT_EQ(neighbour->health, 1000.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(neighbour->health, 970.0f);
    StepSeconds(2.1f);
    EXPECT_EQ(Live<LightningStrike>(), 0);
    EXPECT_EQ(lightning->attackCounter(), 0);
}

}  // namespace
}  // namespace game::testing
