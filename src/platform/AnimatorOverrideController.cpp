/*
 * Looks for a clip among the replacements first, then in the shared controller, which stays
 * untouched; a name found in neither gives null.
 */
#include "platform/AnimatorOverrideController.h"

#include <algorithm>

namespace platform {

void AnimatorOverrideController::SetClip(const std::string& originalClip,
                                         AnimationClip replacement) {
    replacement.SortEvents();
    for (Override& o : overrides_) {
        if (o.original == originalClip) {
            o.clip = std::move(replacement);
            return;
        }
    }
    // Growing the vector may move earlier replacements, so pointers obtained from FindClip can
    // dangle after this.
    overrides_.push_back({originalClip, std::move(replacement)});
}

const AnimationClip* AnimatorOverrideController::FindClip(const std::string& originalClip) const {
    for (const Override& o : overrides_) {
        if (o.original == originalClip) return &o.clip;
    }
    return controller_ ? controller_->FindClip(originalClip) : nullptr;
}

}  // namespace platform
