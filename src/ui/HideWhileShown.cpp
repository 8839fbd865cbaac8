/*
 * Remembers each listed group's state on enabling, blanks the group, and writes the state back on
 * disabling.
 */
#include "ui/HideWhileShown.h"

namespace game {

void HideWhileShown::OnEnable() {
    for (const auto& ref : hidden) {
        platform::CanvasGroup* g = ref.Get();
        if (!g) continue;
        // Must come before the three writes below, which overwrite the values being saved.
        kept_.push_back({ref, g->alpha, g->interactable, g->blocksRaycasts});
        g->alpha = 0.0f;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void HideWhileShown::OnDisable() {
    for (const Kept& k : kept_) {
        if (platform::CanvasGroup* g = k.group.Get()) {
            g->alpha = k.alpha;
            g->interactable = k.interactable;
            g->blocksRaycasts = k.blocksRaycasts;
        }
    }
    kept_.clear();
}

}  // namespace game
