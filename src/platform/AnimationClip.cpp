/*
 * Sorts events by time; Animator::FireEvents relies on this, stopping at the first later one.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace platform {

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

}  // namespace platform
