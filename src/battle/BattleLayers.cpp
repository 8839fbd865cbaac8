/*
 * Finds a layer number by its exact, case-sensitive name in one fixed table, which All exposes as
 * a view without copying it.
 */
#include "battle/BattleLayers.h"

#include <array>

namespace game {

namespace {
constexpr std::array<BattleLayers::Named, 6> named{{
    {"Default", BattleLayers::Default},
    {"Monster", BattleLayers::Monster},
    {"Enemy", BattleLayers::Enemy},
    {"Castle", BattleLayers::Castle},
    {"Projectile", BattleLayers::Projectile},
    {"Volume", BattleLayers::Volume},
}};
}  // namespace

std::span<const BattleLayers::Named> BattleLayers::All() { return named; }

std::optional<int> BattleLayers::Find(std::string_view name) {
    for (const Named& entry : named) {
        if (entry.name == name) return entry.layer;
    }
    // Not 0 for an unknown name, because 0 is the Default layer.
    return std::nullopt;
}

}  // namespace game
