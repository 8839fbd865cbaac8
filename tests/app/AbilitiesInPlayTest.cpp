// The monsters' abilities and the enemies' burning and poison in whole battles over the shipped
// data: the built-in player's first battles show them, and the shared ability counters run on
// across a scene reload.
#include <gtest/gtest.h>

#include <algorithm>

#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/ShippedGame.h"
#include "battle/UnitBase.h"
#include "collection/Monster.h"
#include "combat/CountedAttackAbility.h"
#include "combat/DoubleAttackAbility.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/LightningAbility.h"
#include "platform/Time.h"

using namespace game;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// Stands in for a shared record and counts the calls on which it acted, passing everything on:
// the battle goes exactly as it would without it.
class CountingAbility : public IAttackAbility {
  public:
    explicit CountingAbility(std::shared_ptr<CountedAttackAbility> inner)
        : inner_(std::move(inner)) {}
    void ExecuteAbility(AttackState& attackState) override {
        inner_->ExecuteAbility(attackState);
        if (inner_->attackCounter() == 0) ++actions;
    }
    const CountedAttackAbility& inner() const { return *inner_; }
    int actions = 0;

  private:
    std::shared_ptr<CountedAttackAbility> inner_;
};

// Every record of the catalogue behind one counter each, still shared as the records were.
std::map<const IAttackAbility*, std::shared_ptr<CountingAbility>> CountAbilities(GameData& data) {
    std::map<const IAttackAbility*, std::shared_ptr<CountingAbility>> counters;
    for (const auto& record : data.attackAbilities) {
        auto counted = std::dynamic_pointer_cast<CountedAttackAbility>(record);
        if (counted) counters[record.get()] = std::make_shared<CountingAbility>(counted);
    }
    for (Monster& m : data.monsters) {
        for (auto& ability : m.attackAbilities) ability = counters.at(ability.get());
    }
    return counters;
}

std::string KindOf(const CountedAttackAbility& ability) {
    if (dynamic_cast<const DoubleAttackAbility*>(&ability)) return "double attacks";
    if (dynamic_cast<const LifeStealAttackAbility*>(&ability)) return "life steals";
    if (dynamic_cast<const LightningAbility*>(&ability)) return "lightning strikes";
    return "other";
}

TEST(AbilitiesInPlay, TheBuiltInPlayersFirstBattlesShowAbilitiesAndEffects) {
    GameData data = game::testing::ShippedData();
    auto counters = CountAbilities(data);
    // The seed and the fresh save of `lanekeep --headless --autoplay --battles 3 --seed 1`.
    ShippedGame game(std::move(data), 1);
    ASSERT_EQ(game.Run({{"cmd", "autoplay"}, {"on", true}, {"scope", "all"}})["ok"], true);
    int battles = 0, poisonedFrames = 0, burningFrames = 0;
    std::string lastResult = "none";
    json deck;
    for (int frame = 0; frame < 60 * 60 * 15 && battles < 3; ++frame) {
        game.game().Step(1);
        if (frame % 30 != 0) continue;
        const json state = game.State();
        const json& battle = state["battle"];
        const std::string result = battle["result"];
        if (result != "none" && lastResult == "none") ++battles;
        lastResult = result;
        if (battle["started"] == true) deck = state["deck"];
        poisonedFrames += battle["effects"]["poisoned"].get<int>() > 0;
        burningFrames += battle["effects"]["burning"].get<int>() > 0;
    }
    ASSERT_EQ(battles, 3);
    std::map<std::string, int> actions;
    for (const auto& [record, counter] : counters)
        actions[KindOf(counter->inner())] += counter->actions;
    std::cout << "three battles: " << actions["double attacks"] << " double attacks, "
              << actions["life steals"] << " life steals, " << actions["lightning strikes"]
              << " lightning strikes; enemies poisoned in " << poisonedFrames << " and burning in "
              << burningFrames << " of the half-second looks\n";
    // The player fills its deck with the second starter, a poisoning Naga, next to the
    // Skeleton, whose blades strike twice (of any tier: the gems of three battles may have
    // merged three Skeletons, or brought a third monster from a pack).
    auto holdsLine = [&](int line) {
        return std::any_of(deck.begin(), deck.end(),
                           [&](const json& id) { return id.get<int>() / 100 == line; });
    };
    EXPECT_TRUE(holdsLine(1)) << deck;
    EXPECT_TRUE(holdsLine(3)) << deck;
    EXPECT_GT(actions["double attacks"], 0);
    EXPECT_GT(poisonedFrames, 0);
}

TEST(AbilitiesInPlay, AnAbilitysCountRunsOnAcrossARetreatAndTheReloadItBrings) {
    GameData data = game::testing::ShippedData();
    auto counters = CountAbilities(data);
    const CountingAbility* skeletonAbility = nullptr;
    for (const Monster& m : data.monsters) {
        if (m.monsterID == 101) {
            ASSERT_EQ(m.attackAbilities.size(), 1u);
            skeletonAbility = static_cast<const CountingAbility*>(m.attackAbilities[0].get());
        }
    }
    ASSERT_NE(skeletonAbility, nullptr);
    const CountedAttackAbility& record = skeletonAbility->inner();
    ShippedGame game(std::move(data), 4);

    auto deployUntil = [&](int count) {
        EXPECT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        EXPECT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", 101}})["ok"], true);
        for (int frame = 0; frame < 60 * 60 && record.attackCounter() != count; ++frame) {
            game.game().Step(1);
        }
    };
    deployUntil(2);
    ASSERT_EQ(record.attackCounter(), 2);
    const int loads = game.game().scene().loadCount();
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "RetreatButton"}})["clicked"], true);
    game.game().Step(2);
    ASSERT_EQ(game.game().scene().loadCount(), loads + 1);
    EXPECT_EQ(record.attackCounter(), 2);

    // The first attack of the next battle is the third: it strikes twice and the count resets.
    deployUntil(0);
    EXPECT_EQ(record.attackCounter(), 0);
    EXPECT_EQ(skeletonAbility->actions, 1);
}

}  // namespace
