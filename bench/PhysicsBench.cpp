// Cost of one trigger pass over moving sphere colliders: the grid against the brute-force pair
// search, reported per collider so the two sizes compare directly.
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
void TriggerPass(benchmark::State& state, Physics::BroadPhase broadPhase) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    Physics& physics = scene.System<Physics>();
    physics.broadPhase = broadPhase;
    Random random(7);
    const float length = 4.0f * static_cast<float>(count) / 10.0f;
    for (const float z : {length * 0.25f, length * 0.75f}) {
        SceneObject* volume = scene.CreateObject("volume");
        volume->transform().localPosition = {0, 0, z};
        volume->AddComponent<BoxCollider>(glm::vec3(14, 2, 1), true);
    }
    std::vector<Transform*> movers;
    std::vector<float> speeds;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene.CreateObject("unit");
        o->transform().localPosition = {random.Range(-6.5f, 6.5f), 0.0f,
                                        random.Range(0.0f, length)};
        o->AddComponent<Counter>();
        o->AddComponent<SphereCollider>(0.5f, true);
        movers.push_back(&o->transform());
        speeds.push_back(random.Range(-3.0f, 3.0f) / 60.0f);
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

void BM_TriggerPassGrid(benchmark::State& state) { TriggerPass(state, Physics::BroadPhase::GRID); }
void BM_TriggerPassBruteForce(benchmark::State& state) {
    TriggerPass(state, Physics::BroadPhase::BRUTE_FORCE);
}

BENCHMARK(BM_TriggerPassGrid)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassBruteForce)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
