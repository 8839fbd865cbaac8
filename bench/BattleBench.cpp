// Whole battles, played headless by the built-in player as a balancing run plays them. Reports
// the cost of one simulated frame and of one whole battle, so the headroom for running
// thousands of battles is a measured figure, not a guess.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "data/DataLoader.h"

namespace {

std::shared_ptr<const game::GameData> SharedData() {
    static auto data =
        std::make_shared<const game::GameData>(game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR));
    return data;
}

void BM_WholeBattle(benchmark::State& state) {
    long long frames = 0;
    long long battles = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        game::Game game(SharedData(), std::make_unique<platform::PreferenceStore>(), seed++);
        auto player = std::make_unique<game::AutoPlayer>(game::AutoPlayer::Scope::ALL);
        game::AutoPlayer* p = player.get();
        game.SetAutoPlayer(std::move(player));
        game.Start();
        const std::int64_t start = platform::Time::frameCount();
        while (p->battles().empty() && platform::Time::frameCount() - start < 60 * 60 * 15) {
            game.Step(1);
        }
        frames += platform::Time::frameCount() - start;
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
