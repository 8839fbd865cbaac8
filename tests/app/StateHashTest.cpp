// The state hash: a function of the simulation alone, equal for equal runs, and each of its
// parts moved by its own piece of the state and by no other.
#include <gtest/gtest.h>

#include <functional>

#include "app/ShippedGame.h"
#include "app/StateHash.h"
#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "combat/GameplayDeckController.h"
#include "economy/EconomyManager.h"
#include "platform/Time.h"

namespace {

using game::StateHash;
using game::testing::ShippedData;
using game::testing::ShippedGame;
using Part = StateHash::Part;

// A battle under way: a unit deployed and enemies on the field.
void StartBattle(ShippedGame& game) {
    // An ASSERT that fails here leaves only this helper, and the calling test carries on with a
    // battle that may lack its unit or enemies.
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
    ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", 101}})["ok"], true);
    // Waits for two enemies, so that the changes below find an enemy as well as the deployed unit.
    ASSERT_EQ(
        game.Run(
            {{"cmd", "until"}, {"path", "units.enemy"}, {"equals", 2}, {"maxFrames", 1200}})["ok"],
        true);
}

// Gives the first T the scene finds, still owned by the game, so the reference must not outlive
// it. The throw ends the test with a message instead of a null dereference.
template <class T>
T& First(ShippedGame& game) {
    T* found = game.game().scene().FindComponent<T>();
    if (!found) throw std::runtime_error("missing component");
    return *found;
}

// One row of the table: `apply` alters a running game, and `part` is the one part of the hash that
// must notice.
struct Change {
    const char* tag;
    Part part;
    std::function<void(ShippedGame&)> apply;
};

// googletest finds this by argument lookup and prints the tag; otherwise it would show the
// struct's raw bytes.
void PrintTo(const Change& c, std::ostream* out) { *out << c.tag; }

// Each row must really change a value, and touch nothing that another part covers, or the test
// fails for that row.
const Change kChanges[] = {
    {"UnitHealth", Part::UNITS, [](ShippedGame& g) { First<game::UnitBase>(g).health -= 1.0f; }},
    {"UnitTarget", Part::UNITS,
     [](ShippedGame& g) {
         auto& unit = First<game::UnitBase>(g);
         unit.targetMonster = &First<game::EnemyBase>(g);
     }},
    {"EnemyPosition", Part::ENEMIES,
     [](ShippedGame& g) {
         auto& t = First<game::EnemyBase>(g).transform();
         // A shift of a thousandth is enough to have to show in the hash.
         t.SetPosition(t.position() + glm::vec3(0.001f, 0.0f, 0.0f));
     }},
    {"Energy", Part::ENERGY,
     [](ShippedGame& g) { First<game::GameplayDeckController>(g).ChangeEnergyValue(1, false); }},
    {"Coins", Part::CURRENCIES,
     [](ShippedGame& g) { First<game::EconomyManager>(g).money.AddCurrency(1.0f); }},
    {"Kills", Part::KILLS,
     [](ShippedGame& g) { ++First<game::WaveManager>(g).enemyDieCountForReward; }},
    {"RandomDraw", Part::RANDOM, [](ShippedGame& g) { g.game().scene().random().NextU64(); }},
    {"TimeScale", Part::CLOCK, [](ShippedGame& g) { platform::Time::timeScale = 0.5f; }},
};

class StateHashPart : public ::testing::TestWithParam<Change> {};

TEST_P(StateHashPart, MovesWithItsOwnStateAlone) {
    ShippedGame game(ShippedData(), 3);
    StartBattle(game);
    StateHash hash;
    const StateHash::Digest before = hash.Take(game.game().scene());
    // Two takes with no frame between them must agree, or a difference found later could come from
    // the hashing itself.
    EXPECT_EQ(hash.Take(game.game().scene()), before) << "taking the hash changed something";
    GetParam().apply(game);
    const StateHash::Digest after = hash.Take(game.game().scene());
    EXPECT_NE(after.total, before.total);
    for (std::size_t i = 0; i < StateHash::kPartCount; ++i) {
        // Checks both directions. For "Coins", CURRENCIES must differ and the other parts must be
        // equal.
        const bool expected = static_cast<Part>(i) == GetParam().part;
        EXPECT_EQ(after.parts[i] != before.parts[i], expected) << StateHash::PartName(i);
    }
    // The time scale is static and not a member of the game, so the row that sets it to 0.5 has it
    // put back here.
    platform::Time::timeScale = 1.0f;
}

// The tag becomes the end of the test's name, so it must be unique and hold only letters and
// digits, as in Table/StateHashPart.MovesWithItsOwnStateAlone/Coins.
INSTANTIATE_TEST_SUITE_P(Table, StateHashPart, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.tag); });

// Two games of one seed and one input agree frame for frame; another seed does not.
TEST(StateHash, EqualRunsGiveEqualHashesAndTheStateReportShowsIt) {
    // Each call builds and destroys its own game, so the second run with seed 5 repeats the first
    // from the start.
    auto play = [](std::uint64_t seed) {
        ShippedGame game(ShippedData(), seed);
        StartBattle(game);
        game.Run({{"cmd", "frames"}, {"n", 240}});
        const nlohmann::json state = game.State();
        EXPECT_EQ(state["hash"], StateHash::Hex(StateHash().Take(game.game().scene()).total));
        return state["hash"].get<std::string>();
    };
    const std::string first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

TEST(StateHash, HexReadsBackAndRefusesAnythingElse) {
    std::uint64_t value = 0;
    // Small values check the leading zeros, the last one the full 64 bits.
    for (std::uint64_t v : {0ull, 1ull, 0xfedcba9876543210ull, ~0ull}) {
        ASSERT_TRUE(StateHash::FromHex(StateHash::Hex(v), value));
        EXPECT_EQ(value, v);
    }
    // In order: empty, too short, 17 digits, upper case, a letter past f, and a leading space that
    // a lenient number parser would skip.
    for (const char* bad : {"", "123", "fedcba98765432100", "FEDCBA9876543210", "0123456789abcdeg",
                            " 123456789abcdef"}) {
        EXPECT_FALSE(StateHash::FromHex(bad, value)) << bad;
    }
}

}  // namespace
