/*
 * Checks the search for the nearest target and the test for attack range. A detector picks a list
 * from the unit manager by its own side and by the argument of the call, then returns the closest
 * usable entry. The tests fill those lists by hand, so the order of entries and any duplicates are
 * exactly what each case needs.
 */
#include "battle/MonsterDetect.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class MonsterDetectTest : public BattleFixture {
  protected:
    // A bare object is enough, since the search and the range test are given nothing but its
    // position and active state.
    platform::SceneObject* Marker(const char* name, glm::vec3 at) {
        platform::SceneObject* o = scene.CreateObject(name);
        o->transform().localPosition = at;
        return o;
    }
    // With isEnemy false the detector searches the enemy list, with true the player list. Passing
    // true to the search on the enemy side turns it to the castle proxies. The detector itself
    // stays at the origin, from which the distances are measured.
    MonsterDetect* Detector(bool isEnemy) {
        auto* detect = scene.CreateObject("Detector")->AddComponent<MonsterDetect>();
        detect->isEnemy = isEnemy;
        return detect;
    }
};

TEST_F(MonsterDetectTest, EqualDistancesKeepTheEarlierEntry) {
    platform::SceneObject* left = Marker("left", {-3, 0, 0});
    platform::SceneObject* right = Marker("right", {3, 0, 0});
    MonsterDetect* detect = Detector(false);
    // Both markers are 3 from the origin, so the order in the list alone decides.
    units->enemyUnits = {left, right};
    EXPECT_EQ(&detect->GetNearestEnemyMonster(false)->gameObject(), left);
    units->enemyUnits = {right, left};
    EXPECT_EQ(&detect->GetNearestEnemyMonster(false)->gameObject(), right);
}

TEST_F(MonsterDetectTest, NearestLiveEntryOfTheSidesList) {
    platform::SceneObject* far = Marker("far", {0, 0, 9});
    platform::SceneObject* near = Marker("near", {0, 0, 2});
    platform::SceneObject* proxy = Marker("proxy", {0, 0, -1});
    units->enemyUnits = {far, near};
    // The far marker is on both lists, while the nearer ones are missing from the player list. An
    // enemy's detector must therefore return the far one at 9, not the near one at 2 or the proxy
    // at 1.
    units->playerUnits = {far};
    units->fakeUnits = {proxy};
    EXPECT_EQ(&Detector(false)->GetNearestEnemyMonster(false)->gameObject(), near);
    EXPECT_EQ(&Detector(true)->GetNearestEnemyMonster(false)->gameObject(), far);
    EXPECT_EQ(&Detector(true)->GetNearestEnemyMonster(true)->gameObject(), proxy);

    // Destroyed entries are skipped; a list of nothing else finds nothing.
    scene.Destroy(near);
    scene.Destroy(far);
    scene.Step();
    EXPECT_EQ(Detector(false)->GetNearestEnemyMonster(false), nullptr);
    units->enemyUnits.clear();
    EXPECT_EQ(Detector(false)->GetNearestEnemyMonster(false), nullptr);
}

TEST_F(MonsterDetectTest, AUnitSwitchedOffByTheEnergyWallIsNoLongerATarget) {
    platform::SceneObject* consumed = Marker("consumed", {0, 0, 1});
    platform::SceneObject* fighting = Marker("fighting", {0, 0, 6});
    // Registered twice (it left the monsteradder volume twice), removed once.
    units->playerUnits = {consumed, consumed, fighting};
    units->RemoveUnitToList(false, consumed->transform());
    consumed->SetActive(false);
    // One entry of the consumed unit is still listed at distance 1. It is passed over because its
    // object is switched off, and the unit at 6 is found.
    EXPECT_EQ(&Detector(true)->GetNearestEnemyMonster(false)->gameObject(), fighting);
}

TEST_F(MonsterDetectTest, TargetExactlyAtTheRangeIsInRange) {
    MonsterDetect* detect = Detector(false);
    struct Case {
        glm::vec3 at;
        float range;
        bool inRange;
    };
    // The pair 2 and 2.01 brackets the limit. The raised target shows that height counts, and 3,
    // 0, 4 lies at exactly 5, in range at 5 but not at 4.99.
    for (const Case& c : {Case{{0, 0, 2}, 2.0f, true}, Case{{0, 0, 2.01f}, 2.0f, false},
                          Case{{0, 2, 0}, 2.0f, true}, Case{{3, 0, 4}, 5.0f, true},
                          Case{{3, 0, 4}, 4.99f, false}}) {
        platform::SceneObject* target = Marker("target", c.at);
        EXPECT_EQ(detect->IsEnemyInAttackRange(target->transform(), c.range), c.inRange)
            << c.at.x << "," << c.at.y << "," << c.at.z << " range " << c.range;
    }
}

}  // namespace
}  // namespace game::testing
