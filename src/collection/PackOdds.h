// The chances of the tiers a monster pack rolls, by the player's progress: one draw 0..99
// falls into the band of one tier, RARE's band lowest, then UNCOMMON's, COMMON's the rest.
// The roll and the shop's printed odds both read this one table.
#pragma once

#include <array>

#include "collection/TierType.h"

namespace game {

class PackOdds {
  public:
    struct Band {
        TierType tier;
        int percent;
    };
    // The bands in draw order (RARE, UNCOMMON, COMMON): the first level (index 0 or below)
    // 3 / 22 / 75 %, every later level 15 / 35 / 50 %.
    static std::array<Band, 3> ForLevel(int levelIndex);
    // The tier a draw 0 <= r < 100 falls on.
    static TierType TierForDraw(int r, int levelIndex);
    // A tier's chance in percent on that level; 0 for a tier packs never give.
    static int Percent(TierType tier, int levelIndex);
};

}  // namespace game
