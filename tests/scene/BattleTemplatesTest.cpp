/*
 * Builds the battlefield and the unit, enemy and projectile templates from data records, then
 * checks the objects that come out of them: components, tags, layers, links and values. Tests
 * usually change the fixture's monster or enemy record first and then make an instance from it.
 * Those that build a whole field first destroy the fixture's unit registry and step the scene,
 * because the field brings its own. The last two tests run the simulation, one for the layer pairs
 * that meet and one for a complete fight.
 */
#include "scene/BattleTemplates.h"

#include <algorithm>
#include <set>
#include <utility>

#include "battle/BattleLayers.h"
#include "battle/GoldBase.h"
#include "battle/MeleeMonsterUnit.h"
#include "battle/RangedMonsterUnit.h"
#include "battle/RunState.h"
#include "combat/AttackState.h"
#include "combat/DoubleAttackAbility.h"
#include "combat/EnemyAttackState.h"
#include "combat/FireEffect.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/PoisonEffect.h"
#include "combat/Projectile.h"
#include "combat/RangedAttackType.h"
#include "data/DataLoader.h"
#include "platform/BoxCollider.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/SkinnedMesh.h"
#include "platform/SphereCollider.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

class BattleTemplatesTest : public BattleFixture {
  protected:
    // The base set-up runs first, so nothing it does can overwrite the values given to the monster
    // record here.
    void SetUp() override {
        BattleFixture::SetUp();
        Tuning::Field& f = data.tuning.field;
        f.lane = {16.0f, -9.0f, 31.0f};
        // Each volume is a position followed by a size. The adder therefore spans z from -7 to -4,
        // which the fight test relies on.
        f.monsterAdder = {{0, 1, -5.5f}, {6, 2, 3}};
        f.energyWall = {{0, 1, 26}, {16, 2, 1}};
        f.castle.position = {0, 0, -10};
        f.castle.proxies = {{-1.5f, 0, -7.5f}, {1.5f, 0, -7.5f}};
        f.castle.proxyRadius = 0.8f;
        // Layer pairs that may trigger each other. Monster and Enemy each meet Volume, Projectile
        // and Castle, but no entry joins two bodies, be they of one side or of both.
        f.triggerPairs = {{BattleLayers::Monster, BattleLayers::Volume},
                          {BattleLayers::Enemy, BattleLayers::Volume},
                          {BattleLayers::Monster, BattleLayers::Projectile},
                          {BattleLayers::Enemy, BattleLayers::Projectile},
                          {BattleLayers::Castle, BattleLayers::Projectile},
                          {BattleLayers::Monster, BattleLayers::Castle},
                          {BattleLayers::Enemy, BattleLayers::Castle}};
        monster.monsterPrefab = "RangedMonsterUnit";
        monster.ranged = true;
        monster.projectileSpeed = 14.0f;
        monster.projectileToxic = true;
        // These two come back in the wiring test as the length of the attack clip and the time of
        // its one event.
        monster.animation.attackClipLength = 0.8f;
        monster.animation.attackHitTime = 0.3f;
    }
    GameData data;
};

TEST_F(BattleTemplatesTest, TheFieldHasTheCastleItsProxiesAndTheTwoVolumes) {
    // The fixture's own registry steps aside for the field's.
    scene.Destroy(&units->gameObject());
    // The step comes between the destroy and the build so that the old registry is gone before the
    // field makes its own. Instance must then answer with the new one.
    scene.Step();
    BattleTemplates::Field field = BattleTemplates::BuildField(scene, data);
    EXPECT_TRUE(scene.System<platform::Navigation>().mesh().IsBuilt());
    EXPECT_EQ(UnitManager::Instance(), field.unitManager);
    ASSERT_EQ(field.proxies.size(), 2u);
    ASSERT_EQ(field.unitManager->fakeUnits.size(), 2u);
    // Proxies keep the order of the tuning list in both places: entry i of the field and entry i
    // of the registry's fakeUnits are the same object, standing at position i. Each also links
    // back to the castle.
    for (std::size_t i = 0; i < 2; ++i) {
        platform::SceneObject& proxy = field.proxies[i]->gameObject();
        EXPECT_EQ(field.unitManager->fakeUnits[i].Get(), &proxy);
        EXPECT_EQ(proxy.tag, BattleTemplates::kFakeUnitTag);
        EXPECT_EQ(proxy.transform().position(), data.tuning.field.castle.proxies[i]);
        EXPECT_EQ(field.proxies[i]->castleManager.Get(), field.castle);
    }
    EXPECT_EQ(field.monsterAdder->tag, BattleTemplates::kMonsterAdderTag);
    EXPECT_EQ(field.monsterAdder->GetComponent<platform::BoxCollider>()->size, glm::vec3(6, 2, 3));
    EXPECT_EQ(field.energyWall->tag, BattleTemplates::kEnergyWallTag);
    EXPECT_EQ(field.energyWall->transform().position(), glm::vec3(0, 1, 26));

    // The coin pile shows from the battle start and follows the coins.
    platform::SkinnedMesh* pile = field.goldBase->skinnedMeshRenderer.Get();
    // One frame before the battle starts must leave the pile hidden. GameStart then shows it
    // within the call itself, with no further step.
    scene.Step();
    EXPECT_FALSE(pile->gameObject().activeSelf());
    flow->GameStart();
    EXPECT_TRUE(pile->gameObject().activeSelf());
    // 250 coins correspond to a blend weight of 50 here. The half second gives the pile time to
    // get there before the weight is read.
    SetCoins(250.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(pile->GetBlendShapeWeight(0), 50.0f, 1e-3f);
}

TEST_F(BattleTemplatesTest, AUnitTemplateIsWiredFromItsMonsterRecord) {
    platform::SceneObject* o =
        scene.CreateInstance(BattleTemplates::UnitTemplate(monster), {1, 0, -5.5f});
    auto* unit = o->GetComponent<RangedMonsterUnit>();
    ASSERT_NE(unit, nullptr);
    // The unit points at the record itself and not at a copy, so the record has to stay in place
    // for as long as the unit uses it.
    EXPECT_EQ(unit->monster, &monster);
    EXPECT_FALSE(unit->healthSlider->gameObject().activeSelf());
    // No frame has run yet: a new unit comes out of CreateInstance with zero scale and its health
    // slider hidden.
    EXPECT_EQ(unit->scaleParent->transform().localScale, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(o->GetComponent<platform::NavAgent>()->speed(), monster.speed);
    EXPECT_TRUE(o->GetComponent<platform::SphereCollider>()->isTrigger);
    EXPECT_FALSE(o->GetComponent<MonsterDetect>()->isEnemy);

    // The kind's clips, with the blow landing at the record's hit time.
    const platform::AnimationClip* clip =
        unit->myAnimator->overrideController()->FindClip("attack");
    ASSERT_NE(clip, nullptr);
    // A second event would mean a second blow in each swing, so the count is checked as well as
    // the time.
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_FLOAT_EQ(clip->events[0].time, 0.3f);
    EXPECT_FLOAT_EQ(clip->length, 0.8f);

    // The static_cast is unchecked and relies on player units carrying an AttackState; enemies
    // carry an EnemyAttackState instead. The attack type varies between melee and ranged, which is
    // why it goes through a dynamic_cast with a null check.
    auto* attack = static_cast<AttackState*>(unit->attackState.Get());
    EXPECT_FLOAT_EQ(attack->fireRate, monster.fireRate);
    auto* ranged = dynamic_cast<const RangedAttackType*>(attack->attackTypeObject.get());
    ASSERT_NE(ranged, nullptr);
    // Speed and toxicity are read from a real shot, made from the prefab the attack holds, so the
    // whole chain from record to projectile is covered. SetUp turns on only the toxic flag, and
    // fire must stay off.
    platform::SceneObject* shot = scene.CreateInstance(ranged->projectilePrefab());
    auto* projectile = shot->GetComponent<Projectile>();
    EXPECT_FLOAT_EQ(projectile->speed(), 14.0f);
    EXPECT_TRUE(projectile->toxic);
    EXPECT_FALSE(projectile->fire);
}

TEST_F(BattleTemplatesTest, EveryUnitOfARecordRunsTheRecordsOwnSharedAbilities) {
    // Shared pointers are compared by address below: both units must hold these very objects, in
    // the record's order. Anything an ability stored about its holder would therefore be seen by
    // every unit of the record.
    auto twice = std::make_shared<DoubleAttackAbility>();
    auto steal = std::make_shared<LifeStealAttackAbility>(10.0f);
    monster.attackAbilities = {twice, steal};
    const platform::Template recipe = BattleTemplates::UnitTemplate(monster);
    for (float x : {-1.0f, 1.0f}) {
        auto* unit = scene.CreateInstance(recipe, {x, 0, -5.5f})->GetComponent<UnitBase>();
        auto* attack = static_cast<AttackState*>(unit->attackState.Get());
        ASSERT_EQ(attack->AttackAbilities.size(), 2u);
        EXPECT_EQ(attack->AttackAbilities[0], twice);
        EXPECT_EQ(attack->AttackAbilities[1], steal);
        EXPECT_EQ(unit->gameObject().layer, BattleLayers::Monster);
    }
}

TEST_F(BattleTemplatesTest, EveryEnemyCarriesOneFireAndOnePoisonEffectReadyToShow) {
    // Melee and ranged enemies are both tried, since the effects must not depend on how the enemy
    // attacks.
    for (bool ranged : {false, true}) {
        enemyRecord.ranged = ranged;
        enemyRecord.projectileSpeed = 9.0f;
        Enemy* enemy = SpawnEnemy({0, 0, 28});
        platform::SceneObject& root = enemy->gameObject();
        EXPECT_EQ(root.layer, BattleLayers::Enemy);
        // The components are counted because a plain GetComponent would also succeed if an effect
        // had been added twice.
        ASSERT_EQ(root.GetComponents<FireEffect>().size(), 1u);
        ASSERT_EQ(root.GetComponents<PoisonEffect>().size(), 1u);
        EXPECT_TRUE(root.GetComponent<FireEffect>()->fireEffectPrefab);
        EXPECT_TRUE(root.GetComponent<PoisonEffect>()->poisonParticlePrefab);
    }
}

TEST_F(BattleTemplatesTest, TheMonsterPrefabNamesTheTemplateTheUnitIsBuiltAs) {
    struct Case {
        const char* prefab;
        bool ranged;
        const char* mesh;
    };
    // The record's own ranged flag stays true throughout: the prefab alone decides.
    for (const Case& c : {Case{"MeleeMonsterUnit", false, "unit_melee"},
                          Case{"RangedMonsterUnit", true, "unit_ranged"}}) {
        SCOPED_TRACE(c.prefab);
        monster.monsterPrefab = c.prefab;
        platform::SceneObject* o =
            scene.CreateInstance(BattleTemplates::UnitTemplate(monster), {1, 0, -5.5f});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<RangedMonsterUnit>() != nullptr, c.ranged);
        EXPECT_EQ(o->GetComponent<MeleeMonsterUnit>() != nullptr, !c.ranged);
        auto* unit = o->GetComponent<UnitBase>();
        auto* attack = static_cast<AttackState*>(unit->attackState.Get());
        // The attack type has to follow the prefab too: the melee prefab gets no ranged attack,
        // although SetUp left the record's ranged flag on.
        EXPECT_EQ(dynamic_cast<const RangedAttackType*>(attack->attackTypeObject.get()) != nullptr,
                  c.ranged);
        // The mesh is searched for below scaleParent, so it must hang there to grow and shrink
        // with the unit.
        EXPECT_EQ(unit->scaleParent->GetComponentInChildren<platform::SkinnedMesh>()->meshKey,
                  c.mesh);
    }

    // A name no template has builds nothing, and no card gets a template for it.
    monster.monsterPrefab = "Wizard";
    // An unknown prefab name gives an empty template, which tests false. UnitTemplates leaves such
    // a record out instead of storing the empty template, so a lookup has to allow for a missing
    // entry.
    EXPECT_FALSE(BattleTemplates::UnitTemplate(monster));
    data.monsters = {monster};
    EXPECT_TRUE(BattleTemplates::UnitTemplates(data).empty());
}

TEST_F(BattleTemplatesTest, AnEnemyTemplateCarriesTheRecordsValues) {
    // The record is changed before the spawn so that the enemy is made with a ranged attack.
    enemyRecord.ranged = true;
    enemyRecord.projectileSpeed = 9.0f;
    Enemy* enemy = SpawnEnemy({0, 0, 28});
    EXPECT_FLOAT_EQ(enemy->health, enemyRecord.health);
    EXPECT_FLOAT_EQ(enemy->attackPower, enemyRecord.attackPower);
    EXPECT_FLOAT_EQ(enemy->attackRange, enemyRecord.attackRange);
    EXPECT_TRUE(enemy->gameObject().GetComponent<MonsterDetect>()->isEnemy);
    // Enemies have their own attack state type, so this cast must not be swapped for the
    // AttackState used with player units.
    auto* attack = static_cast<EnemyAttackState*>(enemy->attackState.Get());
    auto* ranged = dynamic_cast<const RangedAttackType*>(attack->attackTypeObject.get());
    ASSERT_NE(ranged, nullptr);
    auto* projectile = scene.CreateInstance(ranged->projectilePrefab())->GetComponent<Projectile>();
    EXPECT_FALSE(projectile->toxic || projectile->fire);
}

// With the shipped field, everything crowds one spot by the deployment line and a proxy: two
// units, an enemy, a shot among them. Bodies pair with the volume, the shot and the proxy, and
// never with each other.
TEST_F(BattleTemplatesTest, BodiesNeverPairWithBodiesButWithWhatTheRulesRead) {
    scene.Destroy(&units->gameObject());
    scene.Step();
    const GameData shipped = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    // Only the field comes from the shipped data. The monster and enemy records remain the
    // fixture's own.
    data.tuning.field = shipped.tuning.field;
    BattleTemplates::BuildField(scene, data);
    const glm::vec3 proxy = data.tuning.field.castle.proxies[1];
    // The proxy's x at the depth of the deployment line. The loop below fills this spot and then
    // the proxy's own position, because one crowd alone need not reach both the volume and the
    // castle.
    const glm::vec3 spot{proxy.x, 0.0f, data.tuning.field.deployment.z};
    for (const glm::vec3 at : {spot, proxy}) {
        SpawnUnit(at);
        SpawnUnit(at + glm::vec3(0.3f, 0, 0));
        SpawnEnemy(at + glm::vec3(0.6f, 0, 0));
        // The three bodies stand at x offsets 0, 0.3 and 0.6; the shot hangs 0.5 above the middle
        // one.
        scene.CreateInstance(BattleTemplates::ProjectileTemplate("shot", 10.0f, false, false),
                             at + glm::vec3(0.3f, 0.5f, 0));
    }
    // Physics has to run once before it has any trigger pairs to report.
    scene.Step();

    auto isBody = [](int layer) {
        return layer == BattleLayers::Monster || layer == BattleLayers::Enemy;
    };
    // Each pair is stored with the smaller layer first, so it makes no difference which collider
    // is reported as a. The lookup below must order its pairs the same way.
    std::set<std::pair<int, int>> met;
    for (auto [a, b] : scene.System<platform::Physics>().TriggerPairs()) {
        const int la = a->gameObject().layer, lb = b->gameObject().layer;
        EXPECT_FALSE(isBody(la) && isBody(lb))
            << a->gameObject().name << " with " << b->gameObject().name;
        met.insert({std::min(la, lb), std::max(la, lb)});
    }
    // Without this half the test would also pass if nothing met at all. The seven pairs match
    // those in SetUp, but here the rules come from the shipped field, so the data is checked too.
    for (auto [body, other] :
         std::vector<std::pair<int, int>>{{BattleLayers::Monster, BattleLayers::Volume},
                                          {BattleLayers::Enemy, BattleLayers::Volume},
                                          {BattleLayers::Monster, BattleLayers::Projectile},
                                          {BattleLayers::Enemy, BattleLayers::Projectile},
                                          {BattleLayers::Monster, BattleLayers::Castle},
                                          {BattleLayers::Enemy, BattleLayers::Castle},
                                          {BattleLayers::Castle, BattleLayers::Projectile}}) {
        EXPECT_TRUE(met.count({std::min(body, other), std::max(body, other)}))
            << "layers " << body << " and " << other;
    }
}

TEST_F(BattleTemplatesTest, AUnitAndAnEnemyMeetOnTheFieldAndFight) {
    scene.Destroy(&units->gameObject());
    scene.Step();
    BattleTemplates::BuildField(scene, data);
    // SetUp made the record ranged, so the prefab, the flag and the reach are all switched to get
    // a melee fight.
    monster.monsterPrefab = "MeleeMonsterUnit";
    monster.ranged = false;
    monster.attackRange = 1.5f;
    // The unit starts in the middle of the adder volume and the enemy 11.5 away along z, so they
    // have to approach each other before a blow can land.
    UnitBase* unit = SpawnUnit({0, 0, -5.5f}, 400.0f, 30.0f);
    SpawnEnemy({0, 0, 6});
    StepSeconds(30.0f);
    // The unit walked out of the deployment volume, found the enemy and killed it.
    EXPECT_TRUE(unit->addedUnit());
    // Exactly one: the enemy's death must not be reported twice. The lost health below shows that
    // it also struck back.
    EXPECT_EQ(kill->hits, 1);
    EXPECT_LT(unit->health, 400.0f);
    // The volume ends at z = -4, so anything beyond -3 is clearly outside it.
    EXPECT_GT(unit->transform().position().z, -3.0f);
}

}  // namespace
}  // namespace game::testing
