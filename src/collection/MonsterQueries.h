// The queries of a monster record that need the running services: whether a level-up can be
// paid in gems right now, and the colour set of the record's tier.
#pragma once

#include "collection/Monster.h"
#include "collection/TierColors.h"

namespace game {

class MonsterQueries {
  public:
    // False at the record's highest level without reading the gems; otherwise whether the
    // gems (read from the store) reach the price of `level` -> `level` + 1.
    static bool IsUpgradeAvailable(const Monster& monster, int level);
    // The first colour set of the monster's tier; nullptr when there is none, and then the
    // caller paints nothing.
    static const TierSettings* GetTierSettings(const TierColors* tierColors,
                                               const Monster& monster);
};

}  // namespace game
