/*
 * Turns each element of the list into one colour set, in file order, while seen_ collects the
 * tiers met. When the list is through and every tier type could be read, a pass over all tier
 * types reports those that never came up.
 */
#include "data/TierFileReader.h"

namespace game {

void TierFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    const Json* list = top.Array("tierSettingsList");
    if (list == nullptr) return;
    bool allTiersRead = true;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element("tierSettingsList", *list, i);
        TierSettings settings;
        const bool tierRead = reader.IsObject() && ReadSettings(reader, settings);
        allTiersRead = allTiersRead && tierRead;
        data_.tierColors.tierSettingsList.push_back(settings);
    }
    // An unreadable type may be the very tier that seems absent, so no tier is called missing
    // then.
    if (!allTiersRead) return;
    for (TierType tier : allTierTypes) {
        if (seen_.count(tier) == 0) {
            top.Error("tierSettingsList", std::string("no colours for ") + ToString(tier));
        }
    }
}

bool TierFileReader::ReadSettings(FieldReader& reader, TierSettings& settings) {
    const bool tierRead = ReadTierType(reader, "tierType", settings.tierType);
    // An unread type must stay out of seen_, where its default would hide a missing tier or pass
    // for a duplicate. A repeated tier is reported but still counts as read, so the missing-tier
    // check goes on.
    if (tierRead && !seen_.insert(settings.tierType).second) {
        reader.Error("tierType", std::string("a second ") + ToString(settings.tierType) +
                                     " set (only the first is ever used)");
    }
    reader.Color("monsterSelectionPanelBackgroundColor",
                 settings.monsterSelectionPanelBackgroundColor);
    reader.Color("monsterSelectionPanelBackgroundGlowColor",
                 settings.monsterSelectionPanelBackgroundGlowColor);
    reader.Color("monsterSelectionPanelMonsterSlotBackgroundColor",
                 settings.monsterSelectionPanelMonsterSlotBackgroundColor);
    reader.Color("monsterSelectionPanelMonsterSlotCornerColor",
                 settings.monsterSelectionPanelMonsterSlotCornerColor);
    reader.Color("monsterSelectionPanelMonsterSlotLightColor",
                 settings.monsterSelectionPanelMonsterSlotLightColor);
    reader.Color("monsterSelectionPanelMonsterSlotGlowColor",
                 settings.monsterSelectionPanelMonsterSlotGlowColor);
    return tierRead;
}

}  // namespace game
