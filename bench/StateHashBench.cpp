// The cost of the state hash: one hash of a battle in full swing, and whole battles with a hash
// taken after every frame beside the same battles without, so what a replay check that hashed
// every frame would add is a measured ratio.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBattle.h"
#include "app/StateHash.h"
#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"

namespace {

// Hashes the scene at the end of every frame, as a replay check of every frame would.
class EveryFrame : public platform::FrameObserver {
  public:
    void AfterFrame(platform::Scene& scene) override {
        benchmark::DoNotOptimize(hash_.Take(scene).total);
    }

  private:
    game::StateHash hash_;
};

// The built-in player's first battle of a seed; returns the frames it took.
long long PlayBattle(std::uint64_t seed, bool hashEveryFrame) {
    game::Game game(bench::SharedData(), std::make_unique<platform::PreferenceStore>(), seed);
    EveryFrame observer;
    if (hashEveryFrame) game.scene().SetFrameObserver(&observer);
    game::AutoPlayer* p = nullptr;
    const long long frames = bench::PlayFirstBattle(game, p);
    game.scene().SetFrameObserver(nullptr);
    return frames;
}

void WholeBattles(benchmark::State& state, bool hashEveryFrame) {
    long long frames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) frames += PlayBattle(seed++, hashEveryFrame);
    state.counters["frame_cost"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BattlesWithoutHash(benchmark::State& state) { WholeBattles(state, false); }
void BM_BattlesHashedEveryFrame(benchmark::State& state) { WholeBattles(state, true); }
BENCHMARK(BM_BattlesWithoutHash)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BattlesHashedEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One hash of a battle 40 seconds in, when the lane is at its fullest.
void BM_OneHashMidBattle(benchmark::State& state) {
    game::Game game(bench::SharedData(), std::make_unique<platform::PreferenceStore>(), 3);
    game.SetAutoPlayer(std::make_unique<game::AutoPlayer>(game::AutoPlayer::Scope::ALL));
    game.Start();
    game.Step(60 * 45);
    const auto units = game.scene().FindComponents<game::UnitBase>(true).size();
    const auto enemies = game.scene().FindComponents<game::EnemyBase>(true).size();
    game::StateHash hash;
    for (auto _ : state) benchmark::DoNotOptimize(hash.Take(game.scene()).total);
    state.counters["fighters"] = static_cast<double>(units + enemies);
}
BENCHMARK(BM_OneHashMidBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
