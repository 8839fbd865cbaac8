/*
 * Converts the battle effects to and from their names and decides from a monster record whether
 * its units bring one. Parsing compares against the printed names, so both directions share one
 * spelling.
 */
#include "combat/EffectAbility.h"

#include <stdexcept>
#include <string>

#include "collection/Monster.h"
#include "combat/LightningAbility.h"

namespace game {

const char* ToString(EffectAbility ability) {
    switch (ability) {
        case EffectAbility::BURNING:
            return "BURNING";
        case EffectAbility::POISON:
            return "POISON";
        case EffectAbility::LIGHTNING:
            return "LIGHTNING";
    }
    throw std::out_of_range("needsAbility: value " + std::to_string(static_cast<int>(ability)) +
                            " is not an EffectAbility");
}

// The match is exact and case-sensitive: "POISON" parses, while "poison" or an empty string gives
// nullopt.
std::optional<EffectAbility> ParseEffectAbility(std::string_view name) {
    for (EffectAbility ability : allEffectAbilities) {
        if (name == ToString(ability)) return ability;
    }
    return std::nullopt;
}

bool MonsterHasAbility(const Monster& monster, EffectAbility ability) {
    switch (ability) {
        // The projectile flags count only on a ranged record; without ranged, a set projectileFire
        // still yields false.
        case EffectAbility::BURNING:
            return monster.ranged && monster.projectileFire;
        case EffectAbility::POISON:
            return monster.ranged && monster.projectileToxic;
        case EffectAbility::LIGHTNING:
            for (const auto& a : monster.attackAbilities) {
                // An empty list entry casts to nullptr and is passed over.
                if (dynamic_cast<const LightningAbility*>(a.get())) return true;
            }
            return false;
    }
    return false;
}

}  // namespace game
