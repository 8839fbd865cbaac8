// Cost of one crowd step with agents streaming down the lane. Agents that reach the far end
// re-enter at the start, so the crowd stays busy for the whole run. "per_agent" is the step
// time divided by the number of agents.
#include <benchmark/benchmark.h>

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

NavCrowdSettings CrowdSettings(int agents, int flags) {
    NavCrowdSettings s;
    s.maxAgents = agents;
    s.maxAgentRadius = kRadius;
    if (flags == ANTICIPATE_SEPARATE) s.obstacleAvoidance = false;
    if (flags == ALL_HIGH) {
        s.avoidanceQuality = AvoidanceQuality::HIGH;
        s.optimizeVisibility = true;
        s.optimizeTopology = true;
    }
    return s;
}

void BM_NavCrowdUpdate(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    NavMeshSettings meshSettings;
    meshSettings.agentRadius = kRadius;
    NavMesh mesh;
    if (!mesh.BuildFromRects({{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}}, meshSettings)) {
        state.SkipWithError("navmesh build failed");
        return;
    }
    NavCrowd crowd;
    crowd.Init(mesh, CrowdSettings(agents, static_cast<int>(state.range(1))));
    AgentParams params;
    params.radius = kRadius;
    params.height = 1.0f;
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

BENCHMARK(BM_NavCrowdUpdate)
    ->ArgNames({"agents", "flags"})
    ->Args({100, DEFAULT})
    ->Args({1000, DEFAULT})
    ->Args({1000, ANTICIPATE_SEPARATE})
    ->Args({1000, ALL_HIGH})
    ->Unit(benchmark::kMillisecond);

}  // namespace
