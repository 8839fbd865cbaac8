// The monster kinds that in-battle skills and stat bonuses aim at. GENERAL is not a monster
// line of its own: it marks skills that suit every deck.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class MonsterType : int {
    SKELETON = 0,
    FISHMAN = 1,
    NAGA = 2,
    MONSTERPLANT = 3,
    EVILMAGE = 4,
    DEMONKING = 5,
    GENERAL = 6,
    BLACKKNIGHT = 7,
};

inline constexpr std::array<MonsterType, 8> allMonsterTypes{
    MonsterType::SKELETON, MonsterType::FISHMAN,   MonsterType::NAGA,    MonsterType::MONSTERPLANT,
    MonsterType::EVILMAGE, MonsterType::DEMONKING, MonsterType::GENERAL, MonsterType::BLACKKNIGHT};

// The enumerator as written; throws std::out_of_range for undeclared values.
const char* ToString(MonsterType monsterType);
std::optional<MonsterType> ParseMonsterType(std::string_view name);

}  // namespace game
