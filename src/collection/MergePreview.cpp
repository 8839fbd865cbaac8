/*
 * Fills the merge preview from a monster record and hides it again. Show and Hide set the stored
 * result and level together with the object's visibility, so both getters answer for what was last
 * shown. A null result still shows the object, with the body off and only the count of missing
 * monsters updated.
 */
#include "collection/MergePreview.h"

#include <string>

#include "collection/MonsterQueries.h"

namespace game {

void MergePreview::Show(const Monster* result, int level, int missing) {
    result_ = result;
    level_ = level;
    gameObject().SetActive(true);
    if (body) body->SetActive(result != nullptr);
    if (result) {
        if (iconImage) iconImage->sprite = result->monsterIcon;
        if (nameText) nameText->text = result->monsterName;
        if (detailText)
            detailText->text =
                std::string(ToString(result->monsterTier)) + "  Lvl " + std::to_string(level + 1);
        // Without a colour set for the tier, the colours painted by an earlier Show stay.
        if (const TierSettings* look = MonsterQueries::GetTierSettings(tierColors, *result)) {
            if (cardBackground)
                cardBackground->color = look->monsterSelectionPanelMonsterSlotBackgroundColor;
            if (cardCorner) cardCorner->color = look->monsterSelectionPanelMonsterSlotCornerColor;
            if (detailText) detailText->color = look->monsterSelectionPanelMonsterSlotCornerColor;
        }
    }
    if (needText) {
        needText->text = missing > 0 ? std::to_string(missing) + " more to pick" : "";
        needText->gameObject().SetActive(missing > 0);
    }
}

void MergePreview::Hide() {
    result_ = nullptr;
    level_ = 0;
    gameObject().SetActive(false);
}

}  // namespace game
