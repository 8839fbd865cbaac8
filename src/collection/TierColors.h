// The colour sets of the five tiers that cards, the detail panel and battle cards paint
// themselves with. Lookups take the first set of the wanted tier; callers skip colouring
// when there is none.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "collection/TierType.h"

namespace game {

struct TierSettings {
    TierType tierType = TierType::COMMON;
    glm::vec4 monsterSelectionPanelBackgroundColor{1.0f};
    glm::vec4 monsterSelectionPanelBackgroundGlowColor{1.0f};
    glm::vec4 monsterSelectionPanelMonsterSlotBackgroundColor{1.0f};
    glm::vec4 monsterSelectionPanelMonsterSlotCornerColor{1.0f};
    glm::vec4 monsterSelectionPanelMonsterSlotLightColor{1.0f};
    glm::vec4 monsterSelectionPanelMonsterSlotGlowColor{1.0f};
};

class TierColors {
  public:
    std::vector<TierSettings> tierSettingsList;

    // The first set whose tierType matches; nullptr when the list has none.
    const TierSettings* GetTierSettings(TierType tierType) const {
        for (const TierSettings& settings : tierSettingsList) {
            if (settings.tierType == tierType) return &settings;
        }
        return nullptr;
    }
};

}  // namespace game
