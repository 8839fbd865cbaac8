// The built-in player. It looks at the screen the way the automation state shows it and taps
// the same controls a person would. Strategy: play the dearest affordable card as soon as
// energy allows, half a second apart; take the first skill offered; after a result, go on to
// the next level after a victory and try again after a defeat.
// Between battles (scope ALL) the home screen is played by HomeScreenPlayer, which spends the
// gems on merges, the strongest deck, level-ups and packs before it taps the battle button.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HomeScreenPlayer.h"

namespace game {

class Game;

class AutoPlayer {
  public:
    // BATTLE plays cards and skill offers only; ALL also moves from battle to battle.
    enum class Scope { BATTLE, ALL };

    struct BattleRecord {
        int level = 0;
        std::string levelName;
        std::string result;  // "victory" or "defeat"
        std::string waves;   // the wave header at the end, "Wave 2/3"
        int kills = 0;
        double coins = 0;       // coins when the result came
        double gemsEarned = 0;  // gems the result panel paid
        double seconds = 0;     // game seconds from the battle start to the result
    };

    explicit AutoPlayer(Scope scope) : scope_(scope) {}

    // Looks at the scene and queues at most one tap for the coming frame.
    void BeforeFrame(Game& game);
    Scope scope() const { return scope_; }
    const std::vector<BattleRecord>& battles() const { return battles_; }
    const HomeScreenPlayer& home() const { return home_; }
    std::function<void(const BattleRecord&)> onBattleEnd;

    static std::string FormatRecord(int number, const BattleRecord& r);

  private:
    void PlayCards(Game& game, const nlohmann::json& state);
    void AfterResult(Game& game, const nlohmann::json& state);

    Scope scope_;
    HomeScreenPlayer home_;
    std::vector<BattleRecord> battles_;
    bool inBattle_ = false;
    bool reported_ = false;
    double battleStartTime_ = 0;
    double gemsAtStart_ = 0;
    double coinsAtResult_ = 0;
    double resultTime_ = 0;
    int cooldown_ = 0;
    int resultFrames_ = 0;
    int lookCountdown_ = 0;
};

// `lanekeep --headless --autoplay`: plays `battles` battles and prints a line for each.
int RunAutoplay(Game& game, int battles);

}  // namespace game
