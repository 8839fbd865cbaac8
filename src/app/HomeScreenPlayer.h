// The built-in player on the home screen between two battles. It reads the screen (HomeLook,
// the values the automation state shows) as a person does and answers the one control to tap
// next, or nothing while the screen moves (a pack opening, a merge, a level-up pulse); last of
// all the battle button.
//
// Strategy, in this order of need:
// 1. Merge three of a kind, lowest tier first, so a merge's result can join the next one.
// 2. Equip the strongest: one monster per name (the deck allows no more), the highest tier then
//    the highest level of each name, the four strongest names; what is already equipped wins a
//    tie, so the deck does not churn. Weaker ones are unequipped before the stronger go in.
// 3. Spend the gems on the cheapest lasting gain: a level-up of a deck monster, at the price its
//    detail panel shows, or a monster pack, whichever costs less (the level-up on a tie), as
//    long as the gems reach it. A pack may bring a new triple or a stronger monster, so every
//    purchase starts again from 1.
// Battle upgrades are left alone: they are lost when the level is cleared, and gems do more in
// monster levels, which last.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/HomeLook.h"

namespace game {

class HomeScreenPlayer {
  public:
    struct Tap {
        std::string name;
        int index = 0;
        bool operator==(const Tap&) const = default;
    };
    // What the player did over all its visits, read off the screen.
    struct Totals {
        int packs = 0;
        int merges = 0;
        int levelUps = 0;
        int equips = 0;
        double gemsSpent = 0;
    };

    // A visit that took this many taps is stuck, not thorough: it goes to battle.
    static constexpr int kTapsPerVisit = 600;

    // The control to tap now, given the state of this frame; nothing to wait for the next look.
    std::optional<Tap> Next(const HomeLook& look);
    // The next visit starts afresh (its tap count, the equips that would not go in).
    void BattleStarted();
    // Notes what the screen shows for the totals, without deciding anything (Next does it too).
    void Observe(const HomeLook& look);

    const Totals& totals() const { return totals_; }
    // "collection: 9 monsters (COMMON 5, UNCOMMON 3, RARE 1); deck: Skeleton UNCOMMON Lvl 6, ..."
    // and what the visits bought, for the end of a run.
    std::string Summary(const HomeLook& look) const;

  private:
    std::optional<Tap> Decide(const HomeLook& look);

    // Level-up prices by (definition id, level), as detail panels showed them; -1: none.
    std::map<std::pair<int, int>, double> prices_;
    // Lines whose merge made nothing, and list positions whose equip would not go in.
    std::set<int> unmergeable_;
    std::set<int> unequippable_;
    int taps_ = 0;
    // The line whose merge was last started, and how many of it there were then.
    int mergingId_ = -1;
    int mergingCount_ = 0;
    // The last look, for the totals.
    double lastGems_ = -1;
    bool rewardWasOpen_ = false;
    int detailId_ = -1;
    int detailLevel_ = -1;
    Totals totals_;
};

}  // namespace game
