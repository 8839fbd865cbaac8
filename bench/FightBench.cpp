// Big fights on the shipped lane, in the game's own scene with its interface: BM_Fight starts a
// battle as a player does and puts N/2 player units against N/2 enemies (a quarter of each side
// ranged, nobody can die) and steps the game; in the same run it steps a bare DetourCrowd
// holding the same agents, with the same parameters and flags, on the same lane, because the
// crowd is the floor no frame can go below. It reports both and their ratio.
// BM_FightThroughProtocol is the same fight with every frame asked for by an automation
// command, as a script plays. BM_MassDeath kills 1,000 enemies within one second and reports the
// worst frame.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutomationSession.h"
#include "app/Game.h"
#include "battle/Enemy.h"
#include "battle/UnitBase.h"
#include "battle/UnitManager.h"
#include "battle/WaveConfig.h"
#include "core/GameManager.h"
#include "data/DataLoader.h"
#include "economy/EconomyManager.h"
#include "platform/FloatingNumbers.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scene/BattleTemplates.h"

namespace {

constexpr float kStep = platform::Time::kStep;
constexpr float kUnbeatable = 1e12f;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 480;

const game::GameData& Data() {
    static const game::GameData data = game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    return data;
}

const game::Monster& MonsterById(int id) {
    for (const game::Monster& m : Data().monsters) {
        if (m.monsterID == id) return m;
    }
    return Data().monsters.front();
}

const game::EnemyRecord& EnemyByKey(const std::string& key) {
    for (const game::EnemyRecord& e : Data().enemies) {
        if (e.key == key) return e;
    }
    return Data().enemies.front();
}

// Processor time of this thread: a busy machine that takes the core away mid-frame does not
// make that frame look slow.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A measured frame of the game, of the protocol and of the bare crowd, each kept out of line
// so that `valgrind --tool=callgrind` gives its instructions (inclusive cost over calls).
[[gnu::noinline]] void GameFrame(game::Game& game) { game.Step(); }
[[gnu::noinline]] nlohmann::json ProtocolFrame(game::AutomationSession& session,
                                               const std::string& line) {
    return session.Execute(line);
}

// `count` places in a block of the lane, row by row, 14 to a row, the rows spread over
// [minZ, maxZ].
std::vector<glm::vec3> Block(int count, float minZ, float maxZ) {
    constexpr int kColumns = 14;
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    std::vector<glm::vec3> out;
    for (int i = 0; i < count; ++i) {
        const float x = -6.5f + 13.0f * static_cast<float>(i % kColumns) / (kColumns - 1);
        const float row = rows > 1 ? static_cast<float>(i / kColumns) / (rows - 1) : 0.5f;
        out.push_back({x, 0.0f, minZ + (maxZ - minZ) * row});
    }
    return out;
}

// The player units are listed as soon as they stand, as if they had left the deployment
// volume; they stand beyond it, so they never leave it a second time.
platform::NavAgent* SpawnUnit(platform::Scene& scene, game::UnitManager& units,
                              const platform::Template& recipe, glm::vec3 at, float health) {
    platform::SceneObject* o = scene.CreateInstance(recipe, at);
    auto* unit = o->GetComponent<game::UnitBase>();
    unit->health = health;
    unit->attackPower = 1.0f;
    units.AddUnitToList(false, o->transform());
    return o->GetComponent<platform::NavAgent>();
}

// The battlefield of the shipped data with the services a fight calls, and nothing else.
struct Field {
    Field() {
        platform::Time::ResetForTests();
        scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
        scene.CreateObject("EconomyManager")->AddComponent<game::EconomyManager>();
        units = game::BattleTemplates::BuildField(scene, Data()).unitManager;
        scene.Step();
    }
    ~Field() { platform::Time::ResetForTests(); }

    game::Enemy* SpawnEnemy(const platform::Template& recipe, glm::vec3 at) {
        platform::SceneObject* o = scene.CreateInstance(recipe, at);
        agents.push_back(o->GetComponent<platform::NavAgent>());
        return o->GetComponent<game::Enemy>();
    }
    platform::Scene scene;
    game::UnitManager* units = nullptr;
    std::vector<platform::NavAgent*> agents;
};

game::EnemyRecord Unbeatable(game::EnemyRecord record) {
    record.health = kUnbeatable;
    record.attackPower = 1.0f;
    return record;
}

// What one agent of the game is doing at a moment: where it stands, how it moves and where it
// walks, if it walks.
struct AgentSnapshot {
    glm::vec3 position;
    platform::AgentParams params;
    std::optional<glm::vec3> destination;
};

std::vector<AgentSnapshot> Snapshot(const std::vector<platform::NavAgent*>& agents) {
    std::vector<AgentSnapshot> out;
    for (const platform::NavAgent* a : agents) {
        AgentSnapshot s{a->transform().position(), a->params(), std::nullopt};
        if (a->hasDestination() && !a->isStopped() && !a->hasArrived()) {
            s.destination = a->destination();
        }
        out.push_back(s);
    }
    return out;
}

// The floor: a DetourCrowd with the game crowd's avoidance and filter, holding every agent of
// the game where it stands, with the game's parameters and flags, walking where it walks (an
// agent that the game's crowd could not take walks too, so the floor is "every agent moving").
class BareCrowd {
  public:
    BareCrowd(const platform::Navigation& navigation, const std::vector<AgentSnapshot>& agents)
        : crowd_(dtAllocCrowd()) {
        const platform::NavCrowd& game = navigation.crowd();
        dtNavMesh* mesh = navigation.mesh().DetourMesh();
        crowd_->init(static_cast<int>(agents.size()), game.Settings().maxAgentRadius, mesh);
        crowd_->setObstacleAvoidanceParams(0, game.Detour()->getObstacleAvoidanceParams(0));
        *crowd_->getEditableFilter(0) = *game.Detour()->getFilter(0);
        const glm::vec3 extents = game.QueryExtents();
        for (const AgentSnapshot& a : agents) {
            const dtCrowdAgentParams p = game.DetourParams(a.params);
            const auto from = navigation.mesh().Nearest(a.position, extents);
            if (!from) continue;
            const float pos[3] = {from->position.x, from->position.y, from->position.z};
            const int id = crowd_->addAgent(pos, &p);
            if (id < 0 || !a.destination) continue;
            if (const auto to = navigation.mesh().Nearest(*a.destination, extents)) {
                const float target[3] = {to->position.x, to->position.y, to->position.z};
                crowd_->requestMoveTarget(id, to->polygon, target);
            }
        }
    }
    ~BareCrowd() { dtFreeCrowd(crowd_); }
    [[gnu::noinline]] void Update() { crowd_->update(kStep, nullptr); }
    int Agents() const { return crowd_->getAgentCount(); }

  private:
    dtCrowd* crowd_;
};

// The shipped data for a fight that nothing ends: every enemy unbeatable, and every level one
// wave of one grunt with the next release long after the run, so no kill brings a skill offer
// and no cleared field a victory.
std::shared_ptr<const game::GameData> FightData() {
    static const std::shared_ptr<const game::GameData> data = [] {
        auto d = std::make_shared<game::GameData>(game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR));
        for (game::EnemyRecord& e : d->enemies) e = Unbeatable(e);
        game::WaveConfig wave;
        wave.spawnInterval = 1e6f;
        wave.enemies = {game::EnemyType{"grunt", 1}};
        for (auto* levels : {&d->levels, &d->randomLevels}) {
            for (game::LevelRecord& level : *levels) level.waves = {wave};
        }
        return std::shared_ptr<const game::GameData>(std::move(d));
    }();
    return data;
}

// The game's own scene, interface and damage numbers included, in a battle started by a tap on
// its button through the automation protocol, with the blocks of a big fight placed on the lane.
class RealFight {
  public:
    // `drawn` false is a game that nothing draws, as a balance run's, which makes no numbers.
    RealFight(int agents, bool drawn)
        : game_(FightData(), std::make_unique<platform::PreferenceStore>(), 1), session_(game_) {
        platform::Time::ResetForTests();
        game_.SetCheats(true);
        if (!drawn) game_.SetUndrawn();
        game_.Start();
        Command(R"({"cmd":"tap","name":"BattleButton"})");
        Command(R"({"cmd":"frames","n":30})");

        const game::Monster& melee = MonsterById(101);
        const game::Monster& ranged = MonsterById(301);
        const platform::Template meleeUnit = game::BattleTemplates::UnitTemplate(melee);
        const platform::Template rangedUnit = game::BattleTemplates::UnitTemplate(ranged);
        const platform::Template meleeEnemy =
            game::BattleTemplates::EnemyTemplate(Unbeatable(EnemyByKey("grunt")));
        const platform::Template rangedEnemy =
            game::BattleTemplates::EnemyTemplate(Unbeatable(EnemyByKey("archer")));
        // Players from just beyond the deployment volume, enemies up to the spawn area.
        constexpr float kPlayerMinZ = -3.0f, kPlayerMaxZ = 11.0f;
        constexpr float kEnemyMinZ = 16.0f, kEnemyMaxZ = 30.0f;
        const std::vector<glm::vec3> players = Block(agents / 2, kPlayerMinZ, kPlayerMaxZ);
        const std::vector<glm::vec3> enemies = Block(agents - agents / 2, kEnemyMinZ, kEnemyMaxZ);
        platform::Scene& scene = game_.scene();
        game::UnitManager& units = *game::UnitManager::Instance();
        for (std::size_t i = 0; i < players.size(); ++i) {
            SpawnUnit(scene, units, i % 4 == 3 ? rangedUnit : meleeUnit, players[i], kUnbeatable);
        }
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            scene.CreateInstance(i % 4 == 3 ? rangedEnemy : meleeEnemy, enemies[i]);
        }
        // The blocks walk into each other and the fight is on everywhere before the timing
        // starts.
        game_.Step(kWarmUpFrames);
    }

    game::Game& game() { return game_; }
    nlohmann::json Command(const std::string& line) { return session_.Execute(line); }
    game::AutomationSession& session() { return session_; }
    // Every agent of the scene, the wave's own grunt among them, in creation order.
    std::vector<platform::NavAgent*> Agents() {
        return game_.scene().FindComponents<platform::NavAgent>();
    }

    // What the run ends with, for the bench's columns.
    void Report(benchmark::State& state, double gameMs, const std::vector<AgentSnapshot>& at) {
        const std::vector<platform::NavAgent*> agents = Agents();
        BareCrowd bare(game_.scene().System<platform::Navigation>(), at);
        const double frames = static_cast<double>(state.iterations());
        const double t0 = ThreadMs();
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) bare.Update();
        const double crowdMs = (ThreadMs() - t0) / frames;
        state.counters["game_ms"] = gameMs;
        state.counters["crowd_ms"] = crowdMs;
        state.counters["ratio"] = gameMs / crowdMs;
        state.counters["in_crowd"] = static_cast<double>(
            std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh(); }));
        state.counters["bare_agents"] = bare.Agents();
        // The fight was a battle under way to the end, and its hits were shown as numbers.
        const nlohmann::json battle = game_.State()["battle"];
        state.counters["battle_on"] = battle.value("started", false) &&
                                      battle.value("result", std::string()) == "none" &&
                                      platform::Time::timeScale == 1.0f;
        state.counters["live_numbers"] =
            static_cast<double>(game_.scene().System<platform::FloatingNumbers>().numbers().size());
    }

  private:
    game::Game game_;
    game::AutomationSession session_;
};

// Argument 1 is the fight as a window shows it; 0 the same fight in a game that nothing draws.
void BM_Fight(benchmark::State& state) {
    RealFight fight(static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::vector<AgentSnapshot> snapshot = Snapshot(fight.Agents());
    double gameTime = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadMs();
        GameFrame(fight.game());
        gameTime += ThreadMs() - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    // The same number of frames for the bare crowd, from the moment the timing started.
    fight.Report(state, gameTime / frames, snapshot);
}
BENCHMARK(BM_Fight)
    ->ArgNames({"agents", "drawn"})
    ->ArgsProduct({{250, 500, 1000, 2000}, {1, 0}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The same fight with each frame asked for as a script asks: one "frames" command a frame,
// read, checked and answered by the automation session.
void BM_FightThroughProtocol(benchmark::State& state) {
    RealFight fight(static_cast<int>(state.range(0)), true);
    const std::vector<AgentSnapshot> snapshot = Snapshot(fight.Agents());
    const std::string frame = R"({"cmd":"frames","n":1})";
    double gameTime = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadMs();
        benchmark::DoNotOptimize(ProtocolFrame(fight.session(), frame));
        gameTime += ThreadMs() - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    fight.Report(state, gameTime / frames, snapshot);
}
BENCHMARK(BM_FightThroughProtocol)
    ->ArgName("agents")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// 1,000 enemies stand on the lane; then a sixtieth of them is killed every frame for a second,
// and the run goes on until the last body has been taken away. Every frame is timed; the
// worst one is the figure.
class Reaper : public platform::Component {
  public:
    void OnUpdate() override {
        for (int i = 0; i < perFrame && next < victims.size(); ++i, ++next) {
            if (game::Enemy* e = victims[next].Get()) e->TakeDamage(kUnbeatable);
        }
    }
    std::vector<platform::Ref<game::Enemy>> victims;
    std::size_t next = 0;
    int perFrame = 0;
};

void BM_MassDeath(benchmark::State& state) {
    constexpr int kEnemies = 1000;
    constexpr int kAfterFrames = 60 * 8;  // the death state takes its bodies away by then
    double worst = 0.0;
    double total = 0.0;
    long long frames = 0;
    int left = 0;
    int worstAt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Field>();
        game::EnemyRecord record = EnemyByKey("grunt");
        record.attackPower = 0.0f;
        const platform::Template enemy = game::BattleTemplates::EnemyTemplate(record);
        auto* reaper = field->scene.CreateObject("Reaper")->AddComponent<Reaper>();
        for (const glm::vec3& at : Block(kEnemies, 6.0f, 30.0f)) {
            reaper->victims.emplace_back(field->SpawnEnemy(enemy, at));
        }
        field->scene.Step(60);
        state.ResumeTiming();
        reaper->perFrame = (kEnemies + 59) / 60;
        for (int f = 0; f < 60 + kAfterFrames; ++f) {
            const double t0 = ThreadMs();
            field->scene.Step();
            const double ms = ThreadMs() - t0;
            if (ms > worst) {
                worst = ms;
                worstAt = f;
            }
            total += ms;
            ++frames;
        }
        state.PauseTiming();
        left = static_cast<int>(std::count_if(reaper->victims.begin(), reaper->victims.end(),
                                              [](const auto& v) { return v.Get() != nullptr; }));
        field.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    // Frames after the first kill: below 60 a frame of the killing, above it of the bodies'
    // sinking and going.
    state.counters["worst_at_frame"] = worstAt;
    state.counters["mean_frame_ms"] = total / static_cast<double>(std::max(1LL, frames));
    // Bodies still in the scene at the end; 0 means every death was played out and cleared.
    state.counters["bodies_left"] = left;
}
BENCHMARK(BM_MassDeath)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
