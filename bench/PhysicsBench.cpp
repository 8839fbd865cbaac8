// Cost of one trigger pass over moving sphere colliders: the grid against the brute-force pair
// search, reported per collider so the two sizes compare directly; the battle's case, where
// the layer matrix lets bodies pair only with the volumes they cross; and a battle's pools,
// where most colliders sit switched off.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"

using namespace platform;

namespace {

class Counter : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    static inline long events = 0;
};

// A lane about as wide as the game's, long enough for the crowd: colliders march along z and
// wrap, so pairs begin and end every pass, and two lane-wide volumes are always crossed.
// `crowded`: the lane stays 40 m long whatever the count, as in a big fight, so bodies overlap
// their neighbours all the time. `pooledPerLive`: so many switched-off colliders for each
// moving one, as shots, effects and units wait in their pools.
void TriggerPass(benchmark::State& state, Physics::BroadPhase broadPhase, bool bodyLayers,
                 bool crowded = false, int pooledPerLive = 0) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    Physics& physics = scene.System<Physics>();
    physics.broadPhase = broadPhase;
    // Two sides of bodies and a volume layer; bodies meet the volumes and never each other.
    constexpr int kSideA = 8, kSideB = 9, kVolumes = 12;
    if (bodyLayers) {
        physics.ClearLayerCollisions();
        physics.SetLayerCollision(kSideA, kVolumes, true);
        physics.SetLayerCollision(kSideB, kVolumes, true);
    }
    Random random(7);
    const float length = crowded ? 40.0f : 4.0f * static_cast<float>(count) / 10.0f;
    for (const float z : {length * 0.25f, length * 0.75f}) {
        SceneObject* volume = scene.CreateObject("volume");
        volume->layer = bodyLayers ? kVolumes : 0;
        volume->transform().localPosition = {0, 0, z};
        volume->AddComponent<BoxCollider>(glm::vec3(14, 2, 1), true);
    }
    std::vector<Transform*> movers;
    std::vector<float> speeds;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene.CreateObject("unit");
        o->layer = bodyLayers ? (i % 2 == 0 ? kSideA : kSideB) : 0;
        o->transform().localPosition = {random.Range(-6.5f, 6.5f), 0.0f,
                                        random.Range(0.0f, length)};
        o->AddComponent<Counter>();
        o->AddComponent<SphereCollider>(0.5f, true);
        movers.push_back(&o->transform());
        speeds.push_back(random.Range(-3.0f, 3.0f) / 60.0f);
    }
    for (int i = 0; i < count * pooledPerLive; ++i) {
        SceneObject* o = scene.CreateObject("pooled");
        o->transform().localPosition = {random.Range(-6.5f, 6.5f), 0.0f,
                                        random.Range(0.0f, length)};
        o->AddComponent<Counter>();
        o->AddComponent<SphereCollider>(0.3f, true);
        o->SetActive(false);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            glm::vec3& p = movers[i]->localPosition;
            p.z += speeds[i];
            if (p.z < 0.0f) p.z += length;
            if (p.z > length) p.z -= length;
        }
        physics.UpdateTriggers();
    }
    state.counters["per_collider"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(physics.TriggerPairs().size());
    benchmark::DoNotOptimize(Counter::events);
}

void BM_TriggerPassGrid(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::GRID, false);
}
void BM_TriggerPassBruteForce(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::BRUTE_FORCE, false);
}
void BM_TriggerPassBodies(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::GRID, true);
}

// A fight's crowd: every body a trigger pairing with every neighbour, against the matrix.
void BM_TriggerPassCrowdAllPairs(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::GRID, false, true);
}
void BM_TriggerPassCrowdBodies(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::GRID, true, true);
}
// A first-level battle: some thirty colliders live, ten times as many in the pools.
void BM_TriggerPassPooled(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::GRID, true, false, 10);
}

BENCHMARK(BM_TriggerPassGrid)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassBruteForce)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassBodies)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassCrowdAllPairs)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassCrowdBodies)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassPooled)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
