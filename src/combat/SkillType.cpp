/*
 * Converts skill kinds to names and back; parsing compares against ToString, so each spelling is
 * kept once.
 */
#include "combat/SkillType.h"

#include <stdexcept>
#include <string>

namespace game {

const char* ToString(SkillType skillType) {
    switch (skillType) {
        case SkillType::MONSTERSTAT:
            return "MONSTERSTAT";
        case SkillType::INGAME:
            return "INGAME";
    }
    // Reached only by a number cast to the enum, such as 2.
    throw std::out_of_range("skillType: value " + std::to_string(static_cast<int>(skillType)) +
                            " is not a SkillType");
}

std::optional<SkillType> ParseSkillType(std::string_view name) {
    for (SkillType type : allSkillTypes) {
        if (name == ToString(type)) return type;
    }
    // Matching is exact: "ingame" yields nullopt.
    return std::nullopt;
}

}  // namespace game
