/*
 * Keeps the tier chances as percentage bands. TierForDraw adds them up to place a draw and Percent
 * reads a single one, both through ForLevel, so the roll and the quoted chance agree.
 */
#include "collection/PackOdds.h"

namespace game {

std::array<PackOdds::Band, 3> PackOdds::ForLevel(int levelIndex) {
    if (levelIndex <= 0) {
        return {{{TierType::RARE, 3}, {TierType::UNCOMMON, 22}, {TierType::COMMON, 75}}};
    }
    return {{{TierType::RARE, 15}, {TierType::UNCOMMON, 35}, {TierType::COMMON, 50}}};
}

TierType PackOdds::TierForDraw(int r, int levelIndex) {
    const std::array<Band, 3> bands = ForLevel(levelIndex);
    int below = 0;
    for (const Band& band : bands) {
        // At level index 0 the bound runs 3, 25, 100: draw 24 is UNCOMMON, 25 is COMMON.
        below += band.percent;
        if (r < below) return band.tier;
    }
    // The bands cover 0..99; a draw past them is the last band's.
    return bands.back().tier;
}

int PackOdds::Percent(TierType tier, int levelIndex) {
    for (const Band& band : ForLevel(levelIndex)) {
        if (band.tier == tier) return band.percent;
    }
    return 0;
}

}  // namespace game
