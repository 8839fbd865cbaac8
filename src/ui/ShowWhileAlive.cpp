/*
 * Looks once, at start, for the nearest Combatant from its own object upwards, then deactivates
 * that object when none is found or it is dead.
 */
#include "ui/ShowWhileAlive.h"

#include "platform/SceneObject.h"

namespace game {

void ShowWhileAlive::OnStart() {
    for (platform::Transform* t = &transform(); t && !fighter_; t = t->parent()) {
        fighter_ = t->gameObject().GetComponent<Combatant>();
    }
    HideIfDead();
}

void ShowWhileAlive::OnUpdate() { HideIfDead(); }

void ShowWhileAlive::HideIfDead() {
    const Combatant* fighter = fighter_.Get();
    if (!fighter || !fighter->IsAlive()) gameObject().SetActive(false);
}

}  // namespace game
