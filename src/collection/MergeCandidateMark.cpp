/*
 * Switches exactly one of three overlays on and the others off, so a reused mark keeps nothing
 * from its previous look.
 */
#include "collection/MergeCandidateMark.h"

#include <string>

namespace game {

namespace {

void Shown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MergeCandidateMark::Show(Look look, int held, int needed) {
    Shown(countBadge, look == Look::OFFERED);
    Shown(veil, look == Look::DIMMED);
    Shown(gap, look == Look::GAP);
    if (countText) {
        countText->text = std::to_string(held) + "/" + std::to_string(needed);
        // Held is not capped: 4 against 3 reads "4/3" in enoughColor, 2 gives shortColor.
        countText->color = held >= needed ? enoughColor : shortColor;
    }
}

}  // namespace game
