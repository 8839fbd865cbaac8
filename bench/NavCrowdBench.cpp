// Cost of one crowd step with agents streaming down the lane. Agents that reach the far end
// re-enter at the start, so the crowd stays busy for the whole run. "per_agent" is the step
// time divided by the number of agents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/NavCrowd.h"

namespace {

using platform::AgentParams;
using platform::AvoidanceQuality;
using platform::GroundRect;
using platform::NavCrowd;
using platform::NavCrowdSettings;
using platform::NavMesh;
using platform::NavMeshSettings;

constexpr float kStep = 1.0f / 60.0f;
// Small bodies so that a thousand of them fit in an 8 m by 34 m lane.
constexpr float kRadius = 0.2f;

enum Flags { DEFAULT, ANTICIPATE_SEPARATE, ALL_HIGH };

NavCrowdSettings CrowdSettings(int agents, int flags, int room) {
    NavCrowdSettings s;
    s.maxAgents = std::max(agents, room);
    s.initialAgents = room;
    s.maxAgentRadius = kRadius;
    if (flags == ANTICIPATE_SEPARATE) s.obstacleAvoidance = false;
    if (flags == ALL_HIGH) {
        s.avoidanceQuality = AvoidanceQuality::HIGH;
        s.optimizeVisibility = true;
        s.optimizeTopology = true;
    }
    return s;
}

// The 8 m by 34 m lane every crowd here walks; false (and the benchmark skipped) when it does
// not build.
bool BuildLane(NavMesh& mesh, benchmark::State& state) {
    NavMeshSettings meshSettings;
    meshSettings.agentRadius = kRadius;
    if (mesh.BuildFromRects({{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}}, meshSettings)) return true;
    state.SkipWithError("navmesh build failed");
    return false;
}

AgentParams SmallAgent() {
    AgentParams params;
    params.radius = kRadius;
    params.height = 1.0f;
    return params;
}

void BM_NavCrowdUpdate(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    NavMesh mesh;
    if (!BuildLane(mesh, state)) return;
    NavCrowd crowd;
    crowd.Init(mesh, CrowdSettings(agents, static_cast<int>(state.range(1)),
                                   static_cast<int>(state.range(2))));
    AgentParams params = SmallAgent();
    params.maxSpeed = 3.0f;

    constexpr int kColumns = 14;
    std::vector<int> ids;
    std::vector<float> lanes;
    for (int i = 0; i < agents; ++i) {
        const float x = -3.0f + 6.0f * static_cast<float>(i % kColumns) / (kColumns - 1);
        const float z = 0.8f + 0.45f * static_cast<float>(i / kColumns);
        const int id = crowd.AddAgent({x, 0.0f, z}, params);
        if (id < 0) {
            state.SkipWithError("agent placement failed");
            return;
        }
        crowd.SetDestination(id, {x, 0.0f, 33.0f});
        ids.push_back(id);
        lanes.push_back(x);
    }
    auto step = [&] {
        crowd.Update(kStep);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (crowd.Position(ids[i]).z > 31.0f) {
                crowd.Teleport(ids[i], {lanes[i], 0.0f, 0.8f + 0.1f * static_cast<float>(i % 7)});
            }
        }
    };
    // The crowd plans a few routes per step; let every agent get its route first.
    for (int i = 0; i < agents / 8 + 60; ++i) step();

    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * agents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// "room" is the crowd's first size: the same agents in crowds of different sizes show what
// slots without agents cost every step, and what a crowd too full for Detour's neighbour
// grid costs.
BENCHMARK(BM_NavCrowdUpdate)
    ->ArgNames({"agents", "flags", "room"})
    ->Args({16, DEFAULT, 16})
    ->Args({16, DEFAULT, 64})
    ->Args({16, DEFAULT, 1024})
    ->Args({40, DEFAULT, 64})
    ->Args({40, DEFAULT, 256})
    ->Args({100, DEFAULT, 64})
    ->Args({1000, DEFAULT, 64})
    ->Args({1000, ANTICIPATE_SEPARATE, 64})
    ->Args({1000, ALL_HIGH, 64})
    ->Unit(benchmark::kMillisecond);

// The one agent that makes a crowd of walking agents grow: the whole crowd moves into a new
// DetourCrowd with twice the room.
void BM_NavCrowdGrowth(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    NavMesh mesh;
    if (!BuildLane(mesh, state)) return;
    AgentParams params = SmallAgent();
    bool grew = true;
    for (auto _ : state) {
        state.PauseTiming();
        NavCrowd crowd;
        // Full, so the next agent makes it grow.
        NavCrowdSettings settings = CrowdSettings(agents * 2, DEFAULT, agents);
        crowd.Init(mesh, settings);
        for (int i = 0; i < agents; ++i) {
            const float x = -3.0f + 6.0f * static_cast<float>(i % 14) / 13.0f;
            const int id =
                crowd.AddAgent({x, 0.0f, 0.8f + 0.3f * static_cast<float>(i / 14)}, params);
            crowd.SetDestination(id, {x, 0.0f, 33.0f});
        }
        for (int i = 0; i < 30; ++i) crowd.Update(kStep);
        state.ResumeTiming();
        benchmark::DoNotOptimize(crowd.AddAgent({0.0f, 0.0f, 33.0f}, params));
        state.PauseTiming();
        grew = grew && crowd.Capacity() == agents * 2;
        state.ResumeTiming();
    }
    if (!grew) state.SkipWithError("the crowd did not grow");
}

BENCHMARK(BM_NavCrowdGrowth)
    ->ArgName("agents")
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
