/*
 * Runs agents as components of scene objects and checks how they tie the object's transform to the
 * navigation crowd. The fixture builds a mesh in the scene's navigation system, a test spawns
 * agents on or off it, and stepping the scene moves them. The checks compare the agent's own view
 * with the crowd behind it, so that joining, leaving, warping and pausing stay in agreement on
 * both sides. The mesh has to exist before agents are spawned, and the shared clock is reset
 * around each test.
 */
#include "platform/NavAgent.h"

#include <gtest/gtest.h>

#include "platform/Navigation.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// Eight units wide along x and 34 long along z, at ground height.
const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}};

// Distance over the ground, leaving out height, which may differ slightly on the mesh.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The time scale is static and outlives a test, so a paused game would otherwise carry
        // over into the next one.
        Time::ResetForTests();
        ASSERT_TRUE(nav().BuildMesh(kLane));
    }
    void TearDown() override { Time::ResetForTests(); }
    Navigation& nav() { return scene.System<Navigation>(); }
    NavAgent* Spawn(glm::vec3 at) {
        SceneObject* o = scene.CreateObject("unit");
        // The position comes first because adding the component places the agent on the mesh at
        // once, from wherever the object stands.
        o->transform().SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    Scene scene;
};

TEST_F(NavAgentTest, EnabledAgentJoinsTheCrowdOnTheMesh) {
    NavAgent* agent = Spawn({1.0f, 0.8f, 5.0f});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(nav().crowd().AgentCount(), 1);
    const glm::vec3 p = agent->transform().position();
    // Spawned 0.8 above the ground, the agent has been set down on the mesh without a single step
    // of the scene.
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_LE(Flat(p, {1.0f, 0.0f, 5.0f}), 1e-3f);
    EXPECT_FALSE(agent->hasDestination());
    // Without a route, the destination reads as the agent's own position.
    EXPECT_EQ(agent->destination(), p);
}

TEST_F(NavAgentTest, WalksToItsDestinationFacingTheWay) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({1.0f, 0.0f, 30.0f}));
    scene.Step(60);
    EXPECT_GT(glm::length(agent->velocity()), 1.0f);
    EXPECT_GT(agent->transform().position().z, 3.0f);
    // A dot product above 0.95 allows about 18 degrees off straight down the lane; the route
    // itself leans by 1 in 28.
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::vec3(0, 0, 1)), 0.95f);
    for (int i = 0; i < 60 * 15 && !agent->hasArrived(); ++i) scene.Step();
    EXPECT_TRUE(agent->hasArrived());
    EXPECT_LE(Flat(agent->transform().position(), {1.0f, 0.0f, 30.0f}), 0.3f);
}

TEST_F(NavAgentTest, StoppedAgentHoldsAndResumes) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    scene.Step(30);
    agent->SetStopped(true);
    EXPECT_TRUE(agent->isStopped());
    const glm::vec3 held = agent->transform().position();
    scene.Step(60);
    // Compared exactly: a stopped agent must not drift even slightly.
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent->hasDestination());
    agent->SetStopped(false);
    scene.Step(30);
    EXPECT_GT(agent->transform().position().z, held.z + 0.5f);
}

TEST_F(NavAgentTest, OffMeshAgentStaysPutUntilWarpedOntoTheMesh) {
    NavAgent* agent = Spawn({20.0f, 0.0f, 17.0f});
    EXPECT_FALSE(agent->isOnNavMesh());
    // Navigation knows the agent although the crowd has no place for it, which is what lets a
    // later warp bring it in.
    EXPECT_EQ(nav().agentCount(), 1);
    EXPECT_EQ(nav().crowd().AgentCount(), 0);
    EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    scene.Step(30);
    EXPECT_EQ(agent->transform().position(), glm::vec3(20.0f, 0.0f, 17.0f));
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    // A warp to a point off the mesh fails and leaves the object where it was.
    EXPECT_FALSE(agent->Warp({0.0f, 0.0f, 80.0f}));
    EXPECT_EQ(agent->transform().position(), glm::vec3(20.0f, 0.0f, 17.0f));
    ASSERT_TRUE(agent->Warp({0.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 10.0f}));
    scene.Step(60);
    EXPECT_GT(agent->transform().position().z, 6.0f);
}

TEST_F(NavAgentTest, WarpKeepsTheRoute) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 12.0f}));
    ASSERT_TRUE(agent->Warp({2.0f, 0.0f, 25.0f}));
    EXPECT_LE(Flat(agent->transform().position(), {2.0f, 0.0f, 25.0f}), 1e-3f);
    scene.Step(60);
    // The warp went past the destination at z 12, so a kept route shows as walking back towards
    // smaller z.
    EXPECT_LT(agent->transform().position().z, 25.0f - 1.0f);
}

TEST_F(NavAgentTest, DisablingLeavesTheCrowdAndDropsTheRoute) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    agent->SetStopped(true);
    scene.Step(10);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(nav().crowd().AgentCount(), 0);
    EXPECT_EQ(nav().agentCount(), 0);
    // Nothing moves a disabled agent's object but the game.
    agent->transform().SetPosition({-2.0f, 0.0f, 15.0f});
    scene.Step(10);
    EXPECT_EQ(agent->transform().position(), glm::vec3(-2.0f, 0.0f, 15.0f));

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasDestination());
    // Disabling drops the route, but the stopped flag belongs to the agent and survives until it
    // is enabled again.
    EXPECT_TRUE(agent->isStopped());
    EXPECT_LE(Flat(agent->transform().position(), {-2.0f, 0.0f, 15.0f}), 1e-3f);
}

TEST_F(NavAgentTest, DestroyedAgentLeavesTheCrowdAndItsSlotIsReused) {
    NavAgent* doomed = Spawn({0.0f, 0.0f, 2.0f});
    NavAgent* other = Spawn({2.0f, 0.0f, 2.0f});
    ASSERT_TRUE(other->SetDestination({2.0f, 0.0f, 30.0f}));
    Ref<NavAgent> doomedRef(doomed);
    scene.Destroy(&doomed->gameObject());
    scene.Step();
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(nav().crowd().AgentCount(), 1);
    EXPECT_EQ(nav().agentCount(), 1);

    // The newcomer must not inherit a route from the agent that left, nor may the removal disturb
    // the other agent's walk.
    NavAgent* newcomer = Spawn({-2.0f, 0.0f, 2.0f});
    const float before = other->transform().position().z;
    scene.Step(30);
    EXPECT_GT(other->transform().position().z, before + 1.0f);
    EXPECT_LE(Flat(newcomer->transform().position(), {-2.0f, 0.0f, 2.0f}), 1e-3f);
}

TEST_F(NavAgentTest, PausedGameHoldsEveryAgent) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    scene.Step(20);
    const glm::vec3 at = agent->transform().position();
    Time::timeScale = 0.0f;
    scene.Step(60);
    EXPECT_EQ(agent->transform().position(), at);
    Time::timeScale = 1.0f;
    scene.Step(10);
    EXPECT_GT(agent->transform().position().z, at.z);
}

TEST_F(NavAgentTest, SpeedAndRadiusReachTheCrowd) {
    NavAgent* agent = Spawn({0.0f, 0.0f, 2.0f});
    agent->SetSpeed(1.0f);
    // The sole agent in a fresh crowd has id 0.
    EXPECT_FLOAT_EQ(nav().crowd().Params(0)->maxSpeed, 1.0f);
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 30.0f}));
    scene.Step(120);
    // Starting at z 2 with speed 1, the 120 steps make two seconds, so z 4 is the farthest it can
    // reach.
    EXPECT_LE(agent->transform().position().z, 2.0f + 2.0f + 0.01f);

    EXPECT_TRUE(agent->SetRadius(0.3f));
    EXPECT_FLOAT_EQ(nav().crowd().Params(0)->radius, 0.3f);
    // A radius above the crowd's maximum is refused and the previous 0.3 stays in force.
    EXPECT_FALSE(agent->SetRadius(nav().crowd().Settings().maxAgentRadius + 1.0f));
    EXPECT_FLOAT_EQ(agent->radius(), 0.3f);
}

}  // namespace
}  // namespace platform
