// The built-in player. It looks at the screen the way the automation state shows it (in a
// battle and at its result through BattleLook, on the home screen through HomeLook, both of
// which read the values the state shows straight from the scene's objects) and taps
// the same controls a person would. Its PlayStyle picks the cards, the skills and the home
// screen's taps (the expert: merges, the strongest deck, level-ups and packs, the dearest
// affordable card as soon as energy allows, skills as ChooseSkill says); plays are at least half
// a second apart; after a result it goes on to the next level after a victory and tries again
// after a defeat. On the home screen the tutorial comes first: it is followed as a player would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BattleLook.h"
#include "app/HomeLook.h"
#include "app/HomeScreenPlayer.h"
#include "app/PlayStyle.h"
#include "platform/Random.h"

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
        // The skills chosen in this battle, in order: "Header (9)" or "Header (Free)".
        std::vector<std::string> skills;
        int cardsPlayed = 0;
    };

    // Coins a skill must leave in hand: the coins are the castle's life, and two blows of a
    // brute cost about this much.
    static constexpr double kCoinSafetyMargin = 60.0;

    explicit AutoPlayer(Scope scope, PlayStyle::Kind style = PlayStyle::Kind::EXPERT)
        : scope_(scope), style_(PlayStyle::Make(style)) {}

    // Looks at the scene and queues at most one tap for the coming frame.
    void BeforeFrame(Game& game);
    Scope scope() const { return scope_; }
    PlayStyle::Kind style() const { return style_->kind(); }
    const std::vector<BattleRecord>& battles() const { return battles_; }
    const HomeScreenPlayer& home() const { return home_; }
    std::function<void(const BattleRecord&)> onBattleEnd;

    static std::string FormatRecord(int number, const BattleRecord& r);
    // The line under a battle's record that names the skills chosen in it.
    static std::string FormatSkills(const BattleRecord& r);

    // The slot to take from an offer (the state's battle.skillOffer), given the coins and how
    // often each monster type has been played in this battle (`cards` is the state's card
    // row, for a battle in which nothing has been played yet). In this order:
    // 1. the cheapest raise for the most played type (ties: the type on more cards, then the
    //    earlier card) that leaves at least kCoinSafetyMargin coins;
    // 2. the cheapest raise for another type of the deck that leaves the margin;
    // 3. the cheapest GENERAL skill that leaves the margin (a free one always does);
    // 4. when none leaves the margin, the cheapest skill offered.
    // Ties go to the earlier slot.
    static int ChooseSkill(const nlohmann::json& offer, double coins,
                           const std::map<std::string, int>& plays, const nlohmann::json& cards);

  private:
    // On the home screen a player reads the tutorial first: follows the deck arrow and taps
    // whatever the card tutorial's hand points at. The first-battle overlay asks for the
    // battle, which starting it dismisses. Answers whether it tapped.
    bool FollowTutorial(Game& game, const HomeLook& look);
    void PlayCards(Game& game, const BattleLook& look);
    void TakeSkill(Game& game, const BattleLook& look);
    void AfterResult(Game& game, const BattleLook& look);

    Scope scope_;
    std::unique_ptr<PlayStyle> style_;
    // The player's own chance (how long a casual player looks away), seeded from the run's
    // seed on the first frame. It is apart from the scene's engine: a replay plays the taps
    // back without the player, so a draw the player took from the scene's engine would be
    // missing there and every later wave, pack and offer would differ.
    platform::Random hesitation_;
    bool hesitationSeeded_ = false;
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
    // This battle's card plays by monster type, and the skills chosen.
    std::map<std::string, int> plays_;
    std::vector<std::string> skills_;
    int cardsPlayed_ = 0;
};

// `lanekeep --headless --autoplay`: plays `battles` battles and prints a line for each.
int RunAutoplay(Game& game, int battles, PlayStyle::Kind style = PlayStyle::Kind::EXPERT);

}  // namespace game
