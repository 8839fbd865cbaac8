/*
 * Keeps the animators sorted by creation index and advances them from a list of handles taken at
 * the start of the frame.
 */
#include "platform/Animation.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Time.h"

namespace platform {

namespace {
bool Earlier(const Animator* a, const Animator* b) {
    return a->creationIndex() < b->creationIndex();
}
}  // namespace

void Animation::Register(Animator& a) {
    animators_.insert(std::upper_bound(animators_.begin(), animators_.end(), &a, Earlier), &a);
}

void Animation::Unregister(Animator& a) {
    // The index lands on the animator itself if it is listed; the comparison below makes removing
    // an unlisted one do nothing.
    auto it = std::lower_bound(animators_.begin(), animators_.end(), &a, Earlier);
    if (it != animators_.end() && *it == &a) animators_.erase(it);
}

void Animation::OnAnimation() {
    // Event receivers may create or switch off animators; the ones made now start next frame.
    std::vector<HandleId> pass;
    pass.reserve(animators_.size());
    for (Animator* a : animators_) pass.push_back(a->Handle());
    for (HandleId id : pass) {
        auto* a = static_cast<Animator*>(Object::Resolve(id));
        // Checked at each animator's turn, so one destroyed or switched off by an earlier one's
        // event is skipped in this same frame.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == Animator::UpdateMode::UNSCALED_TIME ? Time::unscaledDeltaTime()
                                                                        : Time::deltaTime());
    }
}

}  // namespace platform
