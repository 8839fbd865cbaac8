/*
 * Tests an object's components in their stored order with dynamic_cast and returns the first that
 * implements IDamageable.
 */
#include "battle/IDamageable.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace game {

IDamageable* IDamageable::On(const platform::SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* damageable = dynamic_cast<IDamageable*>(component.get())) return damageable;
    }
    return nullptr;
}

}  // namespace game
