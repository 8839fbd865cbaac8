// Whole battles, played headless by the built-in player as a balancing run plays them. Reports
// the cost of one simulated frame and of one whole battle, so the headroom for running
// thousands of battles is a measured figure, not a guess.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "BenchBattle.h"

namespace {

void BM_WholeBattle(benchmark::State& state) {
    long long frames = 0;
    long long battles = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        game::Game game(bench::SharedData(), std::make_unique<platform::PreferenceStore>(), seed++);
        // A balance run draws nothing, so it makes no floating numbers.
        game.SetUndrawn();
        game::AutoPlayer* p = nullptr;
        frames += bench::PlayFirstBattle(game, p);
        battles += static_cast<long long>(p->battles().size());
    }
    state.counters["frames_per_battle"] =
        benchmark::Counter(static_cast<double>(frames) / std::max<long long>(battles, 1));
    state.counters["frame_cost"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Game seconds per wall second: how many times faster than real time a battle runs.
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["battles_per_second"] =
        benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
