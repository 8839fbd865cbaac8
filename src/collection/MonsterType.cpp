/*
 * Converts monster kinds to their enumerator names and back. Parsing compares against ToString for
 * each entry of allMonsterTypes, so a new kind needs both a case in the switch and an entry in
 * that array.
 */
#include "collection/MonsterType.h"

#include <stdexcept>
#include <string>

namespace game {

const char* ToString(MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::SKELETON:
            return "SKELETON";
        case MonsterType::FISHMAN:
            return "FISHMAN";
        case MonsterType::NAGA:
            return "NAGA";
        case MonsterType::MONSTERPLANT:
            return "MONSTERPLANT";
        case MonsterType::EVILMAGE:
            return "EVILMAGE";
        case MonsterType::DEMONKING:
            return "DEMONKING";
        case MonsterType::GENERAL:
            return "GENERAL";
        case MonsterType::BLACKKNIGHT:
            return "BLACKKNIGHT";
    }
    throw std::out_of_range("monsterType: value " + std::to_string(static_cast<int>(monsterType)) +
                            " is not a MonsterType");
}

// The match is exact and case-sensitive: "NAGA" parses, while "Naga" or an empty name gives
// nullopt.
std::optional<MonsterType> ParseMonsterType(std::string_view name) {
    for (MonsterType type : allMonsterTypes) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

}  // namespace game
