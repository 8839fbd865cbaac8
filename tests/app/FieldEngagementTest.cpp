// Every monster kind against every enemy kind, one of each on the shipped field: a fight must
// happen within the time that walking, the fire rates and the heals of life steal allow. Fights
// that stalled (two bodies circling each other out of reach) or dragged on showed up here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/ShippedGame.h"
#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "collection/Monster.h"
#include "combat/LifeStealAttackAbility.h"
#include "data/EnemyRecord.h"
#include "platform/Transform.h"

using namespace game;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

struct Fighter {
    float health, damage, range, speed, fireRate, hitTime, projectileSpeed;
    bool ranged;
    float heal = 0.0f;  // health every third own blow gives back (life steal)
};

Fighter Of(const Monster& m) {
    float heal = 0.0f;
    for (const auto& ability : m.attackAbilities) {
        if (auto* steal = dynamic_cast<const LifeStealAttackAbility*>(ability.get())) {
            heal += steal->healAmount();
        }
    }
    return {m.GetMonsterStat(StatType::HEALTH, 0),
            m.GetMonsterStat(StatType::DAMAGE, 0),
            m.attackRange,
            m.speed,
            m.fireRate,
            m.animation.attackHitTime,
            m.projectileSpeed,
            m.ranged,
            heal};
}

Fighter Of(const EnemyRecord& e) {
    return {e.health,          e.attackPower, e.attackRange,
            e.speed,           e.fireRate,    e.animation.attackHitTime,
            e.projectileSpeed, e.ranged};
}

// Seconds until `a` is in range of `b` when they start `gap` metres apart and walk towards
// each other: both walk until one is in range and stops; the other walks on into its own range.
float WalkTime(const Fighter& a, const Fighter& b, float gap) {
    const float closing = a.speed + b.speed;
    return b.range >= a.range ? (gap - b.range) / closing + (b.range - a.range) / a.speed
                              : (gap - a.range) / closing;
}

// Seconds until `a` has killed `b`. The attack cycle: the first attack starts at once (its
// timer starts full), every further one a fire rate plus the wind-up later; a ranged blow also
// flies. A `b` that steals life heals at every third of its own blows while it stands.
float TimeToKill(const Fighter& a, const Fighter& b, float gap) {
    const auto firstBlow = [gap](const Fighter& x, const Fighter& y) {
        return WalkTime(x, y, gap) + std::max(0.0f, x.fireRate - 5.0f) + x.hitTime;
    };
    float landing = firstBlow(a, b) + (a.ranged ? a.range / a.projectileSpeed : 0.0f);
    float ownBlow = firstBlow(b, a);
    float health = b.health;
    for (int healed = 0;;) {
        if (b.heal > 0.0f && ownBlow < landing) {
            if (++healed % 3 == 0) health += b.heal;
            ownBlow += b.fireRate + b.hitTime;
            continue;
        }
        health -= a.damage;
        if (health <= 0.0f) return landing;
        landing += a.fireRate + a.hitTime;
    }
}

// The farthest start: the far corner of the spawn area from the far end of the deployment line.
float WorstGap(const Tuning::Field& field) {
    const float dz = field.enemySpawn.maxZ - field.deployment.z;
    const float dx = std::max(field.enemySpawn.maxX - field.deployment.minX,
                              field.deployment.maxX - field.enemySpawn.minX);
    return std::sqrt(dx * dx + dz * dz);
}

// Starting, turning and the searches every 8th frame cost a little per leg; the crowd's
// detours a little per metre.
constexpr float kSlackSeconds = 1.5f;
constexpr float kSlackShare = 0.15f;

struct Pairing {
    int monsterId;
    std::string enemyKey;
};

void PrintTo(const Pairing& p, std::ostream* os) { *os << p.monsterId << " vs " << p.enemyKey; }

std::vector<Pairing> EveryPairing() {
    const GameData data = game::testing::ShippedData();
    std::vector<Pairing> pairs;
    std::map<MonsterType, bool> seen;
    for (const Monster& m : data.monsters) {
        if (m.monsterTier != TierType::COMMON || seen[m.monsterType]) continue;
        seen[m.monsterType] = true;
        for (const EnemyRecord& e : data.enemies) pairs.push_back({m.monsterID, e.key});
    }
    return pairs;
}

class FieldEngagementTest : public ::testing::TestWithParam<Pairing> {};

TEST_P(FieldEngagementTest, OneOfTheTwoFallsInTime) {
    const Pairing pairing = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        GameData data = game::testing::ShippedData();
        game::testing::OneWaveEverywhere(data, {1.0f, {{pairing.enemyKey, 1}}});
        const Fighter monster = Of(*data.FindMonsterById(pairing.monsterId));
        const Fighter enemy = Of(*data.FindEnemy(pairing.enemyKey));
        const float gap = WorstGap(data.tuning.field);
        const float expected =
            std::min(TimeToKill(monster, enemy, gap), TimeToKill(enemy, monster, gap));
        const float bound = expected * (1.0f + kSlackShare) + kSlackSeconds;

        ShippedGame game(std::move(data), seed);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", pairing.monsterId}})["ok"], true);
        platform::Scene& scene = game.game().scene();
        auto* waves = scene.FindComponent<WaveManager>();
        auto* unit = scene.FindComponent<UnitBase>();
        ASSERT_TRUE(waves && unit);
        const platform::Ref<UnitBase> deployed = unit;

        const int limit = static_cast<int>(std::ceil(bound * 60.0f));
        int frames = 0;
        for (; frames < limit; ++frames) {
            if (waves->enemyDieCountForReward > 0) break;
            if (!deployed || !deployed->IsAlive()) break;
            game.game().Step(1);
        }
        EXPECT_LT(frames, limit) << "monster " << pairing.monsterId << " vs " << pairing.enemyKey
                                 << ", seed " << seed << ": nobody fell within " << bound
                                 << " s (expected about " << expected << " s)";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FieldEngagementTest, ::testing::ValuesIn(EveryPairing()),
                         [](const ::testing::TestParamInfo<Pairing>& info) {
                             return "Monster" + std::to_string(info.param.monsterId) + "_" +
                                    info.param.enemyKey;
                         });

}  // namespace

namespace {

// The spawner releases enemies where the field's data says, not where it used to be told.
TEST(EnemySpawnArea, EnemiesEnterWhereTheFieldSays) {
    GameData data = game::testing::ShippedData();
    game::testing::OneWaveEverywhere(data, {0.5f, {{"grunt", 6}}});
    Tuning::SpawnArea& area = data.tuning.field.enemySpawn;
    area = {3.0f, 4.0f, 14.0f, 15.0f};
    ASSERT_TRUE(area.minZ > data.tuning.field.deployment.z);

    ShippedGame game(std::move(data), 7);
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
    platform::Scene& scene = game.game().scene();
    int seen = 0;
    // Each enemy is looked at on its first frame, before it has walked a step.
    std::vector<platform::Ref<EnemyBase>> looked;
    for (int frame = 0; frame < 200 && seen < 6; ++frame) {
        for (EnemyBase* enemy : scene.FindComponents<EnemyBase>()) {
            bool known = false;
            for (const auto& r : looked) known = known || r.Get() == enemy;
            if (known) continue;
            looked.emplace_back(enemy);
            ++seen;
            const glm::vec3 at = enemy->transform().position();
            EXPECT_GE(at.x, 3.0f - 0.05f);
            EXPECT_LE(at.x, 4.0f + 0.05f);
            EXPECT_GE(at.z, 14.0f - 0.05f);
            EXPECT_LE(at.z, 15.0f + 0.05f);
        }
        game.game().Step(1);
    }
    EXPECT_EQ(seen, 6);
}

}  // namespace
