/*
 * Holds a fixed table from template name to the function that adds the unit class; Find walks it
 * and compares names exactly, case included.
 */
#include "battle/UnitPrefab.h"

#include <array>

#include "battle/MeleeMonsterUnit.h"
#include "battle/RangedMonsterUnit.h"
#include "platform/SceneObject.h"

namespace game {

namespace {

// Gives each unit class a plain function of the same type, so the table can hold its address.
template <class Unit>
UnitBase* Add(platform::SceneObject& root) {
    return root.AddComponent<Unit>();
}

constexpr std::array<UnitPrefab, 2> prefabs{{
    {"MeleeMonsterUnit", false, &Add<MeleeMonsterUnit>},
    {"RangedMonsterUnit", true, &Add<RangedMonsterUnit>},
}};

}  // namespace

std::span<const UnitPrefab> UnitPrefab::All() { return prefabs; }

const UnitPrefab* UnitPrefab::Find(std::string_view name) {
    for (const UnitPrefab& prefab : prefabs) {
        if (prefab.name == name) return &prefab;
    }
    return nullptr;
}

}  // namespace game
