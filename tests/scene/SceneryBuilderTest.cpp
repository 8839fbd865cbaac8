/*
 * Builds the scenery for one fixed field into an empty scene and judges it by the meshes that
 * result. Build runs the builder, lets one frame pass and copies the key, position and scale of
 * the meshes into plain records. One test holds these records against the lane and the enemy
 * spawn; the other compares two separate builds and then lets time run to see the portal turn.
 */
#include "scene/SceneryBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/Scene.h"
#include "platform/SkinnedMesh.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "render/MeshKinds.h"

using namespace game;

namespace {

// The numbers the placement checks rest on: half the lane's width is 8, the lane ends at z 33 and
// the enemy spawn reaches back to z 30.
Tuning::Field Layout() {
    Tuning::Field field;
    field.lane = {16.0f, -9.0f, 33.0f};
    field.enemySpawn = {-6.5f, 6.5f, 27.0f, 30.0f};
    return field;
}

// World position and world scale, copied out so that results of different scenes can be compared
// without touching their objects.
struct Placed {
    std::string key;
    glm::vec3 at;
    glm::vec3 scale;
};

std::vector<Placed> Build(platform::Scene& scene) {
    // The result is unused; the call is there so that the scene has its tween system before the
    // builder runs.
    scene.System<platform::TweenManager>();
    scene.BeginBuild();
    SceneryBuilder::Build(scene, Layout());
    scene.EndBuild();
    scene.Step();
    std::vector<Placed> placed;
    for (platform::SkinnedMesh* mesh : scene.FindComponents<platform::SkinnedMesh>()) {
        placed.push_back(
            {mesh->meshKey, mesh->transform().position(), mesh->transform().lossyScale()});
    }
    return placed;
}

// The clock is static and shared by the whole test program, so it is reset on both sides of a
// test.
class SceneryBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Time::ResetForTests(); }
    void TearDown() override { platform::Time::ResetForTests(); }
};

TEST_F(SceneryBuilderTest, PropsOnlyDecorateBesideTheLaneAndTouchNothingOfTheFight) {
    platform::Scene scene;
    const std::vector<Placed> placed = Build(scene);
    // Guards the loop below, which would pass without checking anything if nothing had been
    // placed.
    ASSERT_GT(placed.size(), 40u);
    EXPECT_TRUE(scene.FindComponents<platform::Collider>().empty());
    EXPECT_TRUE(scene.FindComponents<platform::NavAgent>().empty());
    EXPECT_FALSE(scene.System<platform::Navigation>().mesh().IsBuilt());

    const Tuning::Field field = Layout();
    const float half = field.lane.width * 0.5f;
    int standing = 0;
    for (const Placed& p : placed) {
        EXPECT_TRUE(render::MeshKinds::Known(p.key)) << p.key;
        EXPECT_TRUE(render::MeshKinds::Find(p.key).drawn) << p.key;
        if (p.key == "meadow" || p.key == "path") continue;  // flat on the ground
        if (p.key == "portal" || p.key == "portal_swirl") {
            // Behind the enemies' spawn, where they come from.
            EXPECT_GT(p.at.z, field.enemySpawn.maxZ) << p.key;
            // The portal skips the lane rule because it may stand in the middle: at x 0, z 31 it
            // is behind the spawn but neither beside nor beyond the lane.
            continue;
        }
        ++standing;
        // With half at 8, a prop at x -9 is fine at any z, while one at x 3 must lie past z 33.
        const bool beside = std::abs(p.at.x) >= half;
        const bool beyond = p.at.z > field.lane.endZ;
        EXPECT_TRUE(beside || beyond) << p.key << " at " << p.at.x << ", " << p.at.z;
    }
    // Makes sure the lane rule was applied to a good number of props and not mostly skipped by the
    // two exceptions.
    EXPECT_GT(standing, 30);
}

TEST_F(SceneryBuilderTest, TheSameFieldGrowsEveryTimeAndThePortalSwirlTurns) {
    platform::Scene first;
    platform::Scene second;
    const std::vector<Placed> a = Build(first);
    const std::vector<Placed> b = Build(second);
    ASSERT_EQ(a.size(), b.size());
    // Exact comparison, index by index: both the values and the order of placing must repeat, so
    // variation among the props may not come from the clock or an unseeded random source.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].at, b[i].at) << a[i].key;
        EXPECT_EQ(a[i].scale, b[i].scale) << a[i].key;
    }

    platform::Transform* swirl = nullptr;
    for (platform::SkinnedMesh* mesh : first.FindComponents<platform::SkinnedMesh>()) {
        if (mesh->meshKey == "portal_swirl") swirl = &mesh->transform();
    }
    ASSERT_NE(swirl, nullptr);
    const glm::quat before = swirl->localRotation;
    first.Step(30);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // below 0.999 means a turn of more than about 5 degrees. The absolute value is needed because
    // q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(before, swirl->localRotation)), 0.999f);
}

}  // namespace
