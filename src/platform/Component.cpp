/*
 * Forwards a component's requests to the scene of its owner, so the owner must be set before any
 * of them is called.
 */
#include "platform/Component.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again stops here, so the scene hears of real changes only.
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already written, so the scene sees the new state during this call.
    owner_->scene().ComponentEnabledChanged(*this);
    if (value) owner_->scene().RejoinUpdates(*this);
}

void Component::SetUpdatesAsleep(bool asleep) {
    if (updatesAsleep_ == asleep) return;
    updatesAsleep_ = asleep;
    if (!asleep) owner_->scene().RejoinUpdates(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->scene().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->scene().StopRoutine(handle); }

void Component::StopAllRoutines() { owner_->scene().StopRoutinesOf(*this); }

}  // namespace platform
