// A small battlefield for the battle and combat tests: the services the units call (flow,
// coins, unit registry, pop-ups with a camera), and units and enemies built from hand-made
// records, so each test sets exactly the values it reasons about.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/Enemy.h"
#include "battle/EnemyStateMachineController.h"
#include "battle/FakeCastleUnit.h"
#include "battle/MonsterUnitStateMachine.h"
#include "battle/UnitBase.h"
#include "battle/UnitManager.h"
#include "collection/Monster.h"
#include "core/GameManager.h"
#include "data/EnemyRecord.h"
#include "data/Tuning.h"
#include "economy/EconomyManager.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scene/BattleTemplates.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/EarnedCoinAnim.h"

namespace game::testing {

// Counts the raises of an argument-less event; dropped from the event with the scene.
struct EventCounter : platform::Component {
    // Subscribed by member pointer, so the signature has to match an event raised without
    // arguments.
    void Hit() { ++hits; }
    int hits = 0;
};

// The scene is a member, and gtest builds a new fixture for each test, so objects and lists do not
// carry over between tests. A derived fixture that overrides SetUp calls this one first, because
// its own objects need the scene and the services made here.
class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is static and outlives the fixture. It is reset here and again in TearDown,
        // since tests depend on the frame count (searches fall on multiples of 8) and one of them
        // sets the time scale to 0.
        platform::Time::ResetForTests();
        flow = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        economy = scene.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
        economy->money.currencyName = "coins";
        economy->gem.currencyName = "gems";
        units = scene.CreateObject("UnitManager")->AddComponent<UnitManager>();

        platform::SceneObject* cam = scene.CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = glm::vec3(0.0f, 10.0f, -20.0f);
        cam->AddComponent<platform::Camera>();
        numbers = scene.CreateObject("DamageNumbersPopUp")->AddComponent<DamageNumbersPopUp>();
        // Both pools are filled to the cycle length that the pop-up class itself declares, so an
        // index below that constant finds an entry.
        numbers->earnedCoinAnims = PopUps("Coin", DamageNumbersPopUp::kCoinAnimCycle);
        numbers->earnedEnergyAnims = PopUps("Energy", DamageNumbersPopUp::kEnergyAnimCycle);

        // Defaults for the two records. A test that needs other values writes them before it
        // spawns, because the templates are built from the record at the spawn call. The monster
        // record gets no health or attack power here; SpawnUnit sets those on the unit.
        monster.monsterPrefab = "MeleeMonsterUnit";
        monster.monsterName = "Probe";
        monster.attackRange = 2.0f;
        monster.fireRate = 1.0f;
        monster.speed = 2.0f;
        monster.radius = 0.4f;
        monster.height = 1.6f;
        enemyRecord.key = "probe";
        enemyRecord.name = "Probe";
        enemyRecord.health = 100.0f;
        enemyRecord.attackPower = 10.0f;
        enemyRecord.coinValue = 10.0f;
        enemyRecord.attackRange = 1.5f;
        enemyRecord.fireRate = 1.0f;
        enemyRecord.speed = 2.0f;
        enemyRecord.radius = 0.4f;
        enemyRecord.height = 1.4f;

        kill = scene.CreateObject("KillCounter")->AddComponent<EventCounter>();
        // These counters are subscribers themselves. With no unit left listening, the loss event
        // therefore still counts 1, which is the number the unit tests expect.
        EnemyBase::OnEnemyKilled().Subscribe(kill, &EventCounter::Hit);
        fail = scene.CreateObject("FailCounter")->AddComponent<EventCounter>();
        GameManager::OnGameFail().Subscribe(fail, &EventCounter::Hit);
        // First frame: the coins are reset to 0 here.
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    // Builds pop-ups named by index, such as Coin0, with their text on a child object. They start
    // switched off, so a test can tell from activeSelf that one was shown.
    std::vector<platform::Ref<EarnedCoinAnim>> PopUps(const std::string& name, int count) {
        std::vector<platform::Ref<EarnedCoinAnim>> out;
        for (int i = 0; i < count; ++i) {
            platform::SceneObject* o = scene.CreateObject(name + std::to_string(i));
            auto* anim = o->AddComponent<EarnedCoinAnim>();
            anim->coinText = scene.CreateObject("Text", o)->AddComponent<platform::Text>();
            o->SetActive(false);
            out.emplace_back(anim);
        }
        return out;
    }

    // The health and power are written before the unit's first frame, which comes with the
    // caller's next step. The unit is not put in the player list; a test that wants it targeted
    // adds it or carries it out of the deployment volume.
    UnitBase* SpawnUnit(glm::vec3 at, float health = 100.0f, float attackPower = 10.0f) {
        platform::SceneObject* o = scene.CreateInstance(BattleTemplates::UnitTemplate(monster), at);
        auto* unit = o->GetComponent<UnitBase>();
        unit->health = health;
        unit->attackPower = attackPower;
        return unit;
    }
    // The enemy enters the unit manager's list on its first frame, so step the scene before
    // relying on it as a target.
    Enemy* SpawnEnemy(glm::vec3 at) {
        platform::SceneObject* o =
            scene.CreateInstance(BattleTemplates::EnemyTemplate(enemyRecord), at);
        return o->GetComponent<Enemy>();
    }
    FakeCastleUnit* Proxy(glm::vec3 at) {
        // The castle is made with the first proxy and shared by later ones. In a test that makes
        // no proxy the pointer stays null.
        if (!castle) castle = scene.CreateObject("Castle")->AddComponent<CastleManager>();
        platform::SceneObject* o = scene.CreateObject("FakeUnit");
        o->tag = FakeCastleUnit::kTag;
        o->transform().localPosition = at;
        auto* fake = o->AddComponent<FakeCastleUnit>();
        fake->castleManager = castle;
        units->fakeUnits.emplace_back(o);
        return fake;
    }
    void SetCoins(float coins) { economy->money.SetCurrency(coins); }
    float Coins() { return economy->money.Currency(); }
    void StepSeconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole step. A quotient of 17.9999 thus
        // gives 18 steps, where plain truncation would give 17.
        scene.Step(static_cast<int>(seconds / platform::Time::kStep + 0.5f));
    }
    template <class State>
    static bool IsIn(const StateMachineBase& machine) {
        // A machine with no current state gives false, and a state derived from State also
        // matches.
        return dynamic_cast<State*>(machine.currentState.Get()) != nullptr;
    }

    // The pointers below refer to objects made in this scene; the fixture does not delete them.
    platform::Scene scene;
    GameManager* flow = nullptr;
    EconomyManager* economy = nullptr;
    UnitManager* units = nullptr;
    DamageNumbersPopUp* numbers = nullptr;
    CastleManager* castle = nullptr;
    EventCounter* kill = nullptr;
    EventCounter* fail = nullptr;
    Monster monster;
    EnemyRecord enemyRecord;
};

}  // namespace game::testing
