/*
 * Walks the object's components in order and tests each one for the interface first, then for the
 * kind asked for.
 */
#include "combat/IStatusEffect.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace game {

IStatusEffect* IStatusEffect::On(const platform::SceneObject& object, Kind kind) {
    for (const auto& component : object.components()) {
        auto* effect = dynamic_cast<IStatusEffect*>(component.get());
        if (effect && effect->EffectKind() == kind) return effect;
    }
    return nullptr;
}

}  // namespace game
