/*
 * Exercises the crowd directly on a small mesh, without scene or components, by adding agents,
 * giving them destinations and advancing time in fixed steps. Agents are addressed by integer ids,
 * with -1 for a refused placement, and the tests read position, velocity and destination back
 * through them. A mesh must be built before the crowd is initialised on it. Later tests run whole
 * scenes twice and compare the positions exactly, which holds the simulation to being repeatable
 * and independent of how its storage grew.
 */
#include "platform/NavCrowd.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Step counts below are sixtieths of a second: 60 * 8 is eight seconds.
constexpr float kStep = 1.0f / 60.0f;

// A lane from z 0 to 34, eight wide, and a narrower apron behind it from z -4 to 0. They meet
// along z 0, and agents are expected to walk from one to the other.
const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f},
                                       {-2.0f, -4.0f, 2.0f, 0.0f, 0.0f}};

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavCrowdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mesh.BuildFromRects(kLane, {}));
        // Comes after the build, since Init refuses a mesh that has not been built. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(crowd.Init(mesh, {}));
    }
    // Steps until the agent is within reach of the point; the number of steps taken, or -1.
    int WalkUntilNear(int id, glm::vec3 point, float reach, int maxSteps) {
        // Counting starts at 1, so success is always positive and callers can test for more than
        // 0.
        for (int step = 1; step <= maxSteps; ++step) {
            crowd.Update(kStep);
            if (Flat(crowd.Position(id), point) <= reach) return step;
        }
        return -1;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) crowd.Update(kStep);
    }
    // Declared before the crowd and so destroyed after it, which keeps the mesh alive for as long
    // as the crowd exists.
    NavMesh mesh;
    NavCrowd crowd;
};

TEST_F(NavCrowdTest, AgentWalksToItsDestination) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
    };
    // Down the lane, across it, from the apron to the far corner, and to points beside the
    // lane that snap onto its edge, where the avoidance alone would shy away from the wall.
    const Case cases[] = {{{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 32.0f}},
                          {{-3.0f, 0.0f, 20.0f}, {3.0f, 0.0f, 20.0f}},
                          {{0.0f, 0.0f, -3.0f}, {3.0f, 0.0f, 33.0f}},
                          {{0.0f, 0.0f, 5.0f}, {4.3f, 0.0f, 20.0f}},
                          {{0.0f, 0.0f, 5.0f}, {-4.2f, 0.0f, 34.1f}}};
    AgentParams params;
    params.maxSpeed = 3.5f;
    for (const Case& c : cases) {
        const int id = crowd.AddAgent(c.from, params);
        ASSERT_GE(id, 0);
        ASSERT_TRUE(crowd.SetDestination(id, c.to));
        // The destination is read back because a point beside the lane is moved onto the mesh: x
        // 4.3 lies outside the edge at 4, and measuring to it would ask for a place the agent
        // cannot reach.
        const glm::vec3 goal = *crowd.Destination(id);
        // Twice the time the straight line takes at full speed.
        const int bound = static_cast<int>(2.0f * Flat(c.from, goal) / params.maxSpeed / kStep);
        // The first case covers 31 units, so the bound is 2 * 31 / 3.5 seconds, about 1062 steps.
        // The extra 60 leave short routes time to get up to speed.
        EXPECT_GT(WalkUntilNear(id, goal, 0.3f, bound + 60), 0) << c.to.x << "," << c.to.z;
        // Coming within 0.3 ends the walk above, but the agent may still be moving; two more
        // seconds let it settle before arrival is checked.
        Run(120);
        EXPECT_TRUE(crowd.HasArrived(id)) << c.to.x << "," << c.to.z;
        EXPECT_LE(Flat(crowd.Position(id), goal), 0.3f);
        // Removed so that the next case walks an empty lane.
        crowd.RemoveAgent(id);
    }
}

TEST_F(NavCrowdTest, ArrivingAgentComesToRestAtTheDestination) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(crowd.SetDestination(id, {1.0f, 0.0f, 12.0f}));
    EXPECT_FALSE(crowd.HasArrived(id));
    Run(60 * 8);
    EXPECT_TRUE(crowd.HasArrived(id));
    const glm::vec3 rest = crowd.Position(id);
    EXPECT_LE(Flat(rest, {1.0f, 0.0f, 12.0f}), 0.3f);
    Run(60);
    // Exact equality rules out an agent that keeps trembling around its goal.
    EXPECT_EQ(crowd.Position(id), rest);
    EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
}

TEST_F(NavCrowdTest, ClearedDestinationBrakesTheAgentToRest) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(crowd.SetDestination(id, {0.0f, 0.0f, 30.0f}));
    Run(60);
    crowd.ClearDestination(id);
    EXPECT_FALSE(crowd.Destination(id).has_value());
    // Unlike Stop, which zeroes the velocity at once, clearing the destination lets the agent slow
    // down, so it is given time before the check.
    Run(120);
    EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
    // Standing still is not arriving: without a destination there is nothing to have reached.
    EXPECT_FALSE(crowd.HasArrived(id));
    // Resuming has nothing to walk to.
    const glm::vec3 rest = crowd.Position(id);
    crowd.Stop(id);
    crowd.Resume(id);
    Run(60);
    EXPECT_EQ(crowd.Position(id), rest);
}

TEST_F(NavCrowdTest, StoppedAgentHoldsStillAndResumesToItsDestination) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 1.0f});
    const glm::vec3 goal{0.0f, 0.0f, 30.0f};
    ASSERT_TRUE(crowd.SetDestination(id, goal));
    Run(30);
    EXPECT_GT(glm::length(crowd.Velocity(id)), 0.5f);
    crowd.Stop(id);
    EXPECT_TRUE(crowd.IsStopped(id));
    // Read before any further update, so the halt takes effect within Stop itself.
    EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
    const glm::vec3 held = crowd.Position(id);
    Run(120);
    EXPECT_EQ(crowd.Position(id), held);
    EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
    ASSERT_TRUE(crowd.Destination(id).has_value());
    EXPECT_LE(Flat(*crowd.Destination(id), goal), 1e-3f);

    // A new destination while stopped is remembered, not walked to.
    const glm::vec3 other{2.0f, 0.0f, 20.0f};
    ASSERT_TRUE(crowd.SetDestination(id, other));
    Run(60);
    EXPECT_EQ(crowd.Position(id), held);

    crowd.Resume(id);
    EXPECT_FALSE(crowd.IsStopped(id));
    // Resuming must head for the later destination, not the one that was set before the stop.
    EXPECT_GT(WalkUntilNear(id, other, 0.3f, 60 * 10), 0);
}

TEST_F(NavCrowdTest, StoppedAgentIsNotPushedAside) {
    const int blocker = crowd.AddAgent({0.0f, 0.0f, 10.0f});
    crowd.Stop(blocker);
    const glm::vec3 held = crowd.Position(blocker);
    // A pack of walkers converges on the very spot it holds.
    std::vector<int> walkers;
    for (int i = 0; i < 8; ++i) {
        // Four columns at x -2, -0.7, 0.6 and 1.9, one row at z 2 and one at z 18, so the pressure
        // on the blocker at z 10 comes from both sides.
        const float x = -2.0f + static_cast<float>(i % 4) * 1.3f;
        const int id = crowd.AddAgent({x, 0.0f, i < 4 ? 2.0f : 18.0f});
        ASSERT_GE(id, 0);
        ASSERT_TRUE(crowd.SetDestination(id, held));
        walkers.push_back(id);
    }
    Run(60 * 8);
    EXPECT_EQ(crowd.Position(blocker), held);
    EXPECT_EQ(crowd.Velocity(blocker), glm::vec3(0.0f));
    // They crowd round it instead of standing in it.
    for (int id : walkers) {
        // The upper bound shows that the walkers really came, so the blocker's stillness was put
        // to the test; the lower one shows they kept out of its spot.
        EXPECT_LT(Flat(crowd.Position(id), held), 4.0f);
        EXPECT_GT(Flat(crowd.Position(id), held), 0.5f);
    }
}

TEST_F(NavCrowdTest, OffMeshPlacementsAreRefused) {
    // One point to the side, one behind the apron, and two over the lane but too high or too low:
    // height counts as well.
    const glm::vec3 points[] = {
        {20.0f, 0.0f, 17.0f}, {0.0f, 0.0f, -20.0f}, {0.0f, 10.0f, 17.0f}, {0.0f, -5.0f, 17.0f}};
    for (const glm::vec3& p : points) {
        EXPECT_EQ(crowd.AddAgent(p), -1) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_EQ(crowd.AgentCount(), 0);

    // Just outside the walkable edge is within the extents and snaps onto it.
    const int id = crowd.AddAgent({4.2f, 0.3f, 17.0f});
    ASSERT_GE(id, 0);
    // The edge is found separately, by searching up to 3 units to either side of x 6, and the
    // agent must have been placed on that same point.
    const glm::vec3 edge = *mesh.ClosestPoint({6.0f, 0.0f, 17.0f}, {3.0f, 1.0f, 1.0f});
    EXPECT_LE(glm::length(crowd.Position(id) - edge), 1e-3f);
}

TEST_F(NavCrowdTest, InvalidParametersAreRefused) {
    AgentParams tooWide;
    tooWide.radius = crowd.Settings().maxAgentRadius * 2.0f;
    AgentParams noRadius;
    noRadius.radius = 0.0f;
    AgentParams negativeSpeed;
    negativeSpeed.maxSpeed = -1.0f;
    for (const AgentParams& p : {tooWide, noRadius, negativeSpeed}) {
        EXPECT_EQ(crowd.AddAgent({0.0f, 0.0f, 5.0f}, p), -1);
    }
    const int id = crowd.AddAgent({0.0f, 0.0f, 5.0f});
    // A refused change leaves the old parameters whole, here the default radius.
    EXPECT_FALSE(crowd.SetParams(id, tooWide));
    EXPECT_FLOAT_EQ(crowd.Params(id)->radius, AgentParams{}.radius);
}

TEST_F(NavCrowdTest, OffMeshDestinationOrTeleportKeepsTheOldState) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(crowd.SetDestination(id, {0.0f, 0.0f, 30.0f}));
    // Failure must not clear the route: the agent still has its first destination and walks there
    // at the end.
    EXPECT_FALSE(crowd.SetDestination(id, {30.0f, 0.0f, 30.0f}));
    EXPECT_LE(Flat(*crowd.Destination(id), {0.0f, 0.0f, 30.0f}), 1e-3f);
    const glm::vec3 before = crowd.Position(id);
    EXPECT_FALSE(crowd.Teleport(id, {0.0f, 0.0f, 100.0f}));
    EXPECT_EQ(crowd.Position(id), before);
    EXPECT_GT(WalkUntilNear(id, {0.0f, 0.0f, 30.0f}, 0.3f, 60 * 15), 0);
}

TEST_F(NavCrowdTest, TeleportMovesTheAgentAndKeepsItsRoute) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 2.0f});
    const glm::vec3 goal{-2.0f, 0.0f, 8.0f};
    ASSERT_TRUE(crowd.SetDestination(id, goal));
    Run(20);
    ASSERT_TRUE(crowd.Teleport(id, {2.0f, 0.0f, 28.0f}));
    EXPECT_LE(Flat(crowd.Position(id), {2.0f, 0.0f, 28.0f}), 1e-3f);
    EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
    // It walks back from the new place rather than jumping to the old corridor.
    crowd.Update(kStep);
    // A single step covers far less than 0.2, while the old route near z 2 to 8 is at least 20
    // away, so a jump back to it would be caught.
    EXPECT_LE(Flat(crowd.Position(id), {2.0f, 0.0f, 28.0f}), 0.2f);
    EXPECT_GT(WalkUntilNear(id, goal, 0.3f, 60 * 15), 0);

    // A stopped agent stays stopped at its new place.
    crowd.Stop(id);
    ASSERT_TRUE(crowd.Teleport(id, {0.0f, 0.0f, 15.0f}));
    Run(30);
    EXPECT_LE(Flat(crowd.Position(id), {0.0f, 0.0f, 15.0f}), 1e-3f);
}

TEST_F(NavCrowdTest, SpeedLimitsHowFarTheAgentGets) {
    const int id = crowd.AddAgent({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(crowd.SetDestination(id, {0.0f, 0.0f, 33.0f}));
    // Set after the destination, so the new limit has to reach an agent already under way.
    crowd.SetSpeed(id, 1.0f);
    EXPECT_FLOAT_EQ(crowd.Params(id)->maxSpeed, 1.0f);
    Run(120);
    const float z = crowd.Position(id).z;
    // Two seconds at speed 1 from z 1 end at z 3 at most. The lower bound of 2.5 allows for the
    // time spent speeding up.
    EXPECT_LE(z, 1.0f + 2.0f + 0.01f);
    EXPECT_GT(z, 1.0f + 1.5f);
    EXPECT_LE(glm::length(crowd.Velocity(id)), 1.0f + 1e-3f);

    crowd.SetSpeed(id, 0.0f);
    // The agent needs a moment to brake; the second run then checks that it no longer moves.
    Run(60);
    const float halted = crowd.Position(id).z;
    Run(60);
    EXPECT_FLOAT_EQ(crowd.Position(id).z, halted);
}

TEST_F(NavCrowdTest, RemovedIdsReadAsAbsentAndAreReused) {
    const int a = crowd.AddAgent({0.0f, 0.0f, 5.0f});
    const int b = crowd.AddAgent({1.0f, 0.0f, 5.0f});
    ASSERT_NE(a, b);
    EXPECT_EQ(crowd.AgentCount(), 2);
    crowd.RemoveAgent(a);
    // Removing an id twice is harmless and must not lower the count again.
    crowd.RemoveAgent(a);
    EXPECT_EQ(crowd.AgentCount(), 1);
    EXPECT_FALSE(crowd.IsValid(a));
    EXPECT_EQ(crowd.Position(a), glm::vec3(0.0f));
    EXPECT_FALSE(crowd.SetDestination(a, {0.0f, 0.0f, 10.0f}));
    EXPECT_FALSE(crowd.Destination(a).has_value());
    // One id below the range and one beyond the crowd's size; the calls must ignore them instead
    // of reaching outside the agent storage.
    for (int bad : {-1, 5000}) {
        EXPECT_FALSE(crowd.IsValid(bad));
        crowd.Stop(bad);
        crowd.Resume(bad);
        crowd.SetSpeed(bad, 2.0f);
        EXPECT_FALSE(crowd.Teleport(bad, {0.0f, 0.0f, 5.0f}));
    }
    const int c = crowd.AddAgent({-1.0f, 0.0f, 5.0f});
    // The freed id is handed out again, so an id kept after removal may later name a different
    // agent. The new one starts with no destination and not stopped.
    EXPECT_EQ(c, a);
    EXPECT_FALSE(crowd.IsStopped(c));
    EXPECT_FALSE(crowd.Destination(c).has_value());
}

TEST_F(NavCrowdTest, FullCrowdRefusesMoreAgents) {
    NavCrowdSettings settings;
    settings.maxAgents = 1000;
    // Initialising again replaces the fixture's crowd with one of another size.
    ASSERT_TRUE(crowd.Init(mesh, settings));
    for (int i = 0; i < 1000; ++i) {
        // Ten columns 0.6 apart and a hundred rows 0.3 apart fill x -3 to 2.4 and z 0.5 to 30.2,
        // which stays on the lane.
        const float x = -3.0f + static_cast<float>(i % 10) * 0.6f;
        const float z = 0.5f + static_cast<float>(i / 10) * 0.3f;
        ASSERT_GE(crowd.AddAgent({x, 0.0f, z}), 0) << i;
    }
    EXPECT_EQ(crowd.AgentCount(), 1000);
    // This point is on the mesh, so it is the full crowd that refuses it.
    EXPECT_EQ(crowd.AddAgent({0.0f, 0.0f, 10.0f}), -1);
}

TEST(NavCrowdInitTest, UnbuiltMeshOrBadSettingsGiveNoCrowd) {
    NavMesh unbuilt;
    NavCrowd crowd;
    EXPECT_FALSE(crowd.Init(unbuilt, {}));
    EXPECT_FALSE(crowd.IsReady());
    EXPECT_EQ(crowd.AddAgent({0.0f, 0.0f, 5.0f}), -1);
    // Updating a crowd that was never set up has to be harmless.
    crowd.Update(kStep);

    NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromRects(kLane, {}));
    NavCrowdSettings none;
    none.maxAgents = 0;
    EXPECT_FALSE(crowd.Init(mesh, none));
    NavCrowdSettings pointAgents;
    pointAgents.maxAgentRadius = 0.0f;
    EXPECT_FALSE(crowd.Init(mesh, pointAgents));
}

// A busy scene: a block of agents walking the lane, some stopped and resumed on the way.
std::vector<glm::vec3> Simulate() {
    // Mesh and crowd are local, so two runs share no state that could make them agree or differ.
    NavMesh mesh;
    NavCrowd crowd;
    // The empty result makes the caller's size check fail, so two failed runs do not pass as
    // equal.
    if (!mesh.BuildFromRects(kLane, {}) || !crowd.Init(mesh, {})) return {};
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i) {
        const float x = -3.0f + static_cast<float>(i % 6) * 1.2f;
        const float z = 0.5f + static_cast<float>(i / 6) * 1.1f;
        const int id = crowd.AddAgent({x, 0.0f, z});
        // The goal lies on the opposite side at half the distance from the middle: x -3 heads for
        // 1.5. The paths cross, which forces the agents to avoid one another.
        crowd.SetDestination(id, {-x * 0.5f, 0.0f, 32.0f});
        ids.push_back(id);
    }
    std::vector<glm::vec3> positions;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 100) {
            // Every fourth agent, 15 of the 60, becomes an obstacle for those behind it.
            for (std::size_t i = 0; i < ids.size(); i += 4) crowd.Stop(ids[i]);
        }
        if (frame == 250) {
            for (std::size_t i = 0; i < ids.size(); i += 4) crowd.Resume(ids[i]);
        }
        crowd.Update(kStep);
    }
    for (int id : ids) positions.push_back(crowd.Position(id));
    return positions;
}

TEST(NavCrowdDeterminismTest, SameInputsGiveIdenticalPositions) {
    const std::vector<glm::vec3> first = Simulate();
    const std::vector<glm::vec3> second = Simulate();
    ASSERT_EQ(first.size(), 60u);
    // Compared bit for bit in effect, without tolerance: any dependence on addresses, time or
    // leftover memory could show up here.
    EXPECT_EQ(first, second);
    // The run did something: the block moved down the lane.
    float meanZ = 0.0f;
    for (const glm::vec3& p : first) meanZ += p.z / static_cast<float>(first.size());
    // The block starts at a mean z of 5.45, so agents that never moved would fail.
    EXPECT_GT(meanZ, 20.0f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Agents come in waves while others walk, some stop, some leave and their ids come back: a
// crowd that had to grow on the way must move every agent as one that never grew.
std::vector<glm::vec3> WavesOfAgents(int firstSize, int* capacity) {
    NavMesh mesh;
    NavCrowd crowd;
    NavCrowdSettings settings;
    // Room for this many at the start; a wave that exceeds it makes the crowd grow in the middle
    // of the run.
    settings.initialAgents = firstSize;
    if (!mesh.BuildFromRects(kLane, {}) || !crowd.Init(mesh, settings)) return {};
    std::vector<int> ids;
    auto wave = [&](int count, float z) {
        for (int i = 0; i < count; ++i) {
            const float x = -3.0f + static_cast<float>(i % 6) * 1.2f;
            const int id = crowd.AddAgent({x, 0.0f, z + static_cast<float>(i / 6) * 1.1f});
            crowd.SetDestination(id, {-x * 0.5f, 0.0f, 32.0f - static_cast<float>(i % 3)});
            // Ids are never taken out of the list, so one that is removed and handed out again can
            // appear twice, and its agent is then recorded twice. Both runs compared do the same.
            ids.push_back(id);
        }
    };
    std::vector<glm::vec3> positions;
    for (int frame = 0; frame < 500; ++frame) {
        if (frame == 0) wave(5, 0.5f);
        if (frame == 30) wave(13, 0.5f);
        if (frame == 60) {
            // Of the 18 agents so far this stops six: 0, 3, 6, 9, 12 and 15.
            for (std::size_t i = 0; i < ids.size(); i += 3) crowd.Stop(ids[i]);
        }
        if (frame == 90) {
            // Removes five, at 1, 5, 9, 13 and 17. Number 9 was stopped, so its reused place must
            // not pass that state on.
            for (std::size_t i = 1; i < ids.size(); i += 4) crowd.RemoveAgent(ids[i]);
            wave(40, -3.0f);
        }
        if (frame == 150) {
            for (std::size_t i = 0; i < ids.size(); i += 3) crowd.Resume(ids[i]);
        }
        crowd.Update(kStep);
        // Sampled at frames 49, 99 and so on to 499, ten times, so a difference that evens out by
        // the end is still noticed.
        if (frame % 50 == 49) {
            for (const int id : ids) positions.push_back(crowd.Position(id));
        }
    }
    *capacity = crowd.Capacity();
    return positions;
}

TEST(NavCrowdGrowthTest, AGrownCrowdMovesEveryAgentAsOneThatNeverGrew) {
    int roomy = 0;
    const std::vector<glm::vec3> never = WavesOfAgents(256, &roomy);
    ASSERT_FALSE(never.empty());
    // The capacity is still what it started with, which proves that the reference run never grew.
    EXPECT_EQ(roomy, 256);
    // Sizes 1 and 4 are too small for the first wave of five. Size 17 holds it and first grows at
    // the 18th agent, while others are already walking.
    for (const int firstSize : {1, 4, 17}) {
        int capacity = 0;
        const std::vector<glm::vec3> grown = WavesOfAgents(firstSize, &capacity);
        EXPECT_GE(capacity, 58) << firstSize;
        EXPECT_EQ(grown, never) << "first size " << firstSize;
    }
    // The last wave walked: its agents are far down the lane by the end.
    float meanZ = 0.0f;
    // The last 40 positions are the final wave as sampled at the end of the run.
    for (std::size_t i = never.size() - 40; i < never.size(); ++i) meanZ += never[i].z / 40.0f;
    EXPECT_GT(meanZ, 8.0f);
}

TEST(NavCrowdGrowthTest, TheCrowdGrowsUpToItsLimitOnly) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromRects(kLane, {}));
    NavCrowd crowd;
    NavCrowdSettings settings;
    settings.initialAgents = 2;
    settings.maxAgents = 5;
    ASSERT_TRUE(crowd.Init(mesh, settings));
    EXPECT_EQ(crowd.Capacity(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(crowd.AddAgent({0.0f, 0.0f, 2.0f * i + 1.0f}), i);
    // Growth from 2 stops exactly at the limit of 5 and does not overshoot it.
    EXPECT_EQ(crowd.Capacity(), 5);
    EXPECT_EQ(crowd.AddAgent({0.0f, 0.0f, 12.0f}), -1);

    NavCrowdSettings beyond;
    // The limit a caller may ask for is itself bounded, and one more is refused at Init, as is a
    // crowd that starts with no room.
    beyond.maxAgents = NavCrowd::kAgentLimit + 1;
    EXPECT_FALSE(crowd.Init(mesh, beyond));
    NavCrowdSettings noRoom;
    noRoom.initialAgents = 0;
    EXPECT_FALSE(crowd.Init(mesh, noRoom));
}

}  // namespace
}  // namespace platform
