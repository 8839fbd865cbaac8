// The unit templates a monster record can name as its monsterPrefab, each under the name of the
// unit class it puts on the field. A template fights in melee or with projectiles, and a record's
// ranged flag must say the same: the detail panel shows that flag, the field shows the template.
#pragma once

#include <span>
#include <string_view>

namespace platform {
class SceneObject;
}

namespace game {

class UnitBase;

struct UnitPrefab {
    std::string_view name;
    bool ranged = false;
    // Puts the template's unit class on a unit's root.
    UnitBase* (*addUnit)(platform::SceneObject& root) = nullptr;

    static std::span<const UnitPrefab> All();
    // nullptr when no template has that name.
    static const UnitPrefab* Find(std::string_view name);
};

}  // namespace game
