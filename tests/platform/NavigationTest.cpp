/*
 * Runs Navigation inside a Scene to check how agents, mesh and crowd stay in step. An agent may be
 * spawned before or after the mesh is built; a rebuild places the agents again and drops their
 * routes, while a failed build leaves them registered but off the mesh. The later tests cover a
 * scene reload and two scenes that share one mesh from a NavMeshCache.
 */
#include "platform/Navigation.h"

#include <gtest/gtest.h>

#include "platform/NavAgent.h"
#include "platform/NavMeshCache.h"
#include "platform/Scene.h"

namespace platform {
namespace {

const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}};

// The position is set before the NavAgent is added, because with a mesh already built the agent is
// placed at once and can take a destination right after this returns.
NavAgent* Spawn(Scene& scene, glm::vec3 at) {
    SceneObject* o = scene.CreateObject("unit");
    o->transform().SetPosition(at);
    return o->AddComponent<NavAgent>();
}

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::ResetForTests(); }
    Scene scene;
};

TEST_F(NavigationTest, AgentsWaitingForTheMeshArePlacedWhenItIsBuilt) {
    Navigation& nav = scene.System<Navigation>();
    NavAgent* agent = Spawn(scene, {1.0f, 0.5f, 5.0f});
    EXPECT_FALSE(agent->isOnNavMesh());
    scene.Step(5);
    EXPECT_EQ(agent->transform().position(), glm::vec3(1.0f, 0.5f, 5.0f));

    ASSERT_TRUE(nav.BuildMesh(kLane));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(nav.crowd().AgentCount(), 1);
}

TEST_F(NavigationTest, RebuildPlacesAgentsWhereTheyStandWithoutRoutes) {
    Navigation& nav = scene.System<Navigation>();
    ASSERT_TRUE(nav.BuildMesh(kLane));
    NavAgent* agent = Spawn(scene, {0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    scene.Step(60);
    const glm::vec3 at = agent->transform().position();

    ASSERT_TRUE(nav.BuildMesh(kLane));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_LE(glm::length(agent->transform().position() - at), 1e-3f);
    EXPECT_EQ(nav.crowd().AgentCount(), 1);
}

TEST_F(NavigationTest, FailedBuildLeavesNoMeshAndNoPlacedAgent) {
    Navigation& nav = scene.System<Navigation>();
    ASSERT_TRUE(nav.BuildMesh(kLane));
    NavAgent* agent = Spawn(scene, {0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(nav.BuildMesh(std::vector<GroundRect>{}));
    EXPECT_FALSE(nav.mesh().IsBuilt());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, 10.0f}));
    scene.Step(5);
    // The agent has lost its place on the mesh but is still registered, so a later build could
    // place it.
    EXPECT_EQ(nav.agentCount(), 1);
}

TEST_F(NavigationTest, ReloadRebuildsTheCrowdFromTheNewScene) {
    scene.SetRecipe([](Scene& s) {
        Navigation& nav = s.System<Navigation>();
        // The recipe runs for Load and again for the reload, so it builds only when no mesh is
        // there.
        if (!nav.mesh().IsBuilt()) nav.BuildMesh(kLane);
        for (int i = 0; i < 3; ++i) {
            NavAgent* a = Spawn(s, {-2.0f + 2.0f * static_cast<float>(i), 0.0f, 2.0f});
            a->SetDestination({0.0f, 0.0f, 30.0f});
        }
    });
    scene.Load();
    // This reference is used again after the reload, so the system object has to survive it.
    Navigation& nav = scene.System<Navigation>();
    EXPECT_EQ(nav.crowd().AgentCount(), 3);
    scene.Step(30);
    scene.RequestReload();
    scene.Step();
    EXPECT_EQ(nav.agentCount(), 3);
    EXPECT_EQ(nav.crowd().AgentCount(), 3);
    // The new agents start from the recipe's places, not where the old ones walked to.
    const auto agents = scene.FindComponents<NavAgent>();
    ASSERT_EQ(agents.size(), 3u);
    // They start at z = 2; the limit leaves room for a little walking in the step that reloaded
    // the scene.
    for (NavAgent* a : agents) EXPECT_LT(a->transform().position().z, 2.5f);
}

TEST_F(NavigationTest, ScenesOnOneSharedMeshWalkAlikeAndNeverRebuildIt) {
    NavMeshCache cache;
    const std::shared_ptr<const NavMesh> shared = cache.Get(kLane);
    Scene other;
    std::vector<glm::vec3> walked[2];
    Scene* scenes[2] = {&scene, &other};
    for (int i = 0; i < 2; ++i) {
        Navigation& nav = scenes[i]->System<Navigation>();
        ASSERT_TRUE(nav.UseMesh(shared));
        EXPECT_EQ(&nav.mesh(), shared.get());
        NavAgent* a = Spawn(*scenes[i], {-2.0f, 0.0f, 2.0f});
        NavAgent* b = Spawn(*scenes[i], {2.0f, 0.0f, 30.0f});
        ASSERT_TRUE(a->SetDestination({2.0f, 0.0f, 30.0f}));
        ASSERT_TRUE(b->SetDestination({-2.0f, 0.0f, 2.0f}));
        scenes[i]->Step(120);
        walked[i] = {a->transform().position(), b->transform().position()};
    }
    // Compared without a tolerance: the same mesh, spawn points and destinations must give
    // identical floats after 120 steps, even with two agents heading for each other's start.
    EXPECT_EQ(walked[0], walked[1]);

    // A scene that builds for itself gets a mesh of its own; the shared one is left alone.
    ASSERT_TRUE(scene.System<Navigation>().BuildMesh({{-3.0f, 0.0f, 3.0f, 20.0f, 0.0f}}));
    EXPECT_NE(scene.System<Navigation>().sharedMesh(), shared);
    // z = 30 is beyond the new 20 m ground, so only the untouched shared mesh can contain it.
    EXPECT_TRUE(shared->IsOnMesh({0.0f, 0.0f, 30.0f}));
    // A null mesh is refused, and it also takes away the mesh that was in use.
    EXPECT_FALSE(scene.System<Navigation>().UseMesh(nullptr));
    EXPECT_FALSE(scene.System<Navigation>().mesh().IsBuilt());
    EXPECT_EQ(cache.builds(), 1);
}

}  // namespace
}  // namespace platform
