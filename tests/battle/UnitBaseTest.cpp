/*
 * Takes a player unit from deployment through registration, healing and damage to its end. A unit
 * becomes a target when it leaves the deployment volume, and it can end in two ways: through its
 * death state, or by being switched off at the energy wall. Without a navigation mesh units do not
 * walk, so the tests move them by hand and step a frame for the volumes to notice.
 */
#include "battle/UnitBase.h"

#include "battle/DeathState.h"
#include "battle/RunState.h"
#include "platform/BoxCollider.h"
#include "platform/NavAgent.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class UnitBaseTest : public BattleFixture {
  protected:
    // The tag tells the unit what kind of volume it has met; the object's name is the same string.
    platform::SceneObject* Volume(const char* tag, glm::vec3 centre, glm::vec3 size) {
        platform::SceneObject* o = scene.CreateObject(tag);
        o->tag = tag;
        o->transform().localPosition = centre;
        o->AddComponent<platform::BoxCollider>(size, true);
        return o;
    }
    // Units stand still without a navigation mesh; tests carry them by hand.
    void Carry(UnitBase* unit, glm::vec3 to) {
        // The unit jumps to the new place, and the step after it lets the overlap change be seen.
        // Without that step a test would look too early.
        unit->transform().SetPosition(to);
        scene.Step();
    }
};

TEST_F(UnitBaseTest, LeavingTheDeploymentVolumeMakesTheUnitATarget) {
    // Centred at z -5.5 with a depth of 3, the volume reaches from -7 to -4. The unit starts
    // inside it and is outside at 0.
    Volume(BattleTemplates::kMonsterAdderTag, {0, 1, -5.5f}, {6, 2, 3});
    UnitBase* unit = SpawnUnit({0, 0, -5.5f});
    scene.Step();
    EXPECT_TRUE(units->playerUnits.empty());
    Carry(unit, {0, 0, 0});
    ASSERT_EQ(units->playerUnits.size(), 1u);
    EXPECT_EQ(units->playerUnits[0].Get(), &unit->gameObject());
    EXPECT_TRUE(unit->addedUnit());

    // Every exit registers again.
    Carry(unit, {0, 0, -5.5f});
    Carry(unit, {0, 0, 0});
    EXPECT_EQ(units->playerUnits.size(), 2u);
}

TEST_F(UnitBaseTest, TheEnergyWallConsumesTheUnitWithoutItsDeath) {
    // The wall covers z 25.5 to 26.5, so the unit at 20 starts clear of it.
    Volume(BattleTemplates::kEnergyWallTag, {0, 1, 26}, {16, 2, 1});
    UnitBase* unit = SpawnUnit({0, 0, 20});
    scene.Step();
    // Registered by hand, so that the empty list below shows a removal.
    units->AddUnitToList(false, unit->transform());
    Carry(unit, {0, 0, 26});

    EXPECT_TRUE(units->playerUnits.empty());
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(unit->health, 0.0f);
    EXPECT_FALSE(unit->gameObject().GetComponent<platform::NavAgent>()->enabled());
    // The health is 0, yet the unit did not go through the death state; the wall switches the
    // object off instead.
    EXPECT_FALSE(IsIn<DeathState>(*unit->stateMachine()));
    EXPECT_EQ(numbers->earnedEnergyAnims[0]->coinText->text, "1");
}

TEST_F(UnitBaseTest, ALostBattleKillsEveryUnitOnce) {
    UnitBase* a = SpawnUnit({-1, 0, 0});
    UnitBase* b = SpawnUnit({1, 0, 0});
    scene.Step();
    flow->GameFail();
    for (UnitBase* unit : {a, b}) {
        EXPECT_FLOAT_EQ(unit->health, 0.0f);
        EXPECT_TRUE(IsIn<DeathState>(*unit->stateMachine()));
    }
    // Each unit left the loss event as it died.
    EXPECT_EQ(GameManager::OnGameFail().Count(), 1u);
}

TEST_F(UnitBaseTest, HealingHasNoCapAndSkipsTheDead) {
    UnitBase* unit = SpawnUnit({0, 0, 0}, 100.0f);
    scene.Step();
    unit->Heal(25.0f);
    EXPECT_FLOAT_EQ(unit->health, 125.0f);
    // The bar is not refreshed by a heal.
    EXPECT_FLOAT_EQ(unit->healthSlider->maxValue(), 100.0f);
    unit->TakeDamage(200.0f);
    unit->Heal(25.0f);
    // 125 - 200 = -75. Healing the dead unit would have given -50.
    EXPECT_FLOAT_EQ(unit->health, -75.0f);
}

TEST_F(UnitBaseTest, DeploymentPopsTheBodyIn) {
    UnitBase* unit = SpawnUnit({0, 0, 0});
    // Checked before the first step, when the body is still scaled to nothing.
    EXPECT_EQ(unit->scaleParent->transform().localScale, glm::vec3(0.0f));
    StepSeconds(0.3f);
    EXPECT_NEAR(unit->scaleParent->transform().localScale.x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
