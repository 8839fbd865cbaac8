/*
 * Compares the event's name with the hit event and, on a match, calls the attack state on the same
 * object if there is one.
 */
#include "combat/AttackAnimationReceiver.h"

#include "combat/AttackStateBase.h"
#include "platform/SceneObject.h"

namespace game {

void AttackAnimationReceiver::OnAnimationEvent(const std::string& eventName) {
    if (eventName != kHitEvent) return;
    if (auto* attack = gameObject().GetComponent<AttackStateBase>())
        attack->AttackAnimationReceiver();
}

}  // namespace game
