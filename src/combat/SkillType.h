// The two kinds of in-battle skill: a percentage raise of one monster type's card stat, or a
// one-shot effect on the whole battle run by an executer.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class SkillType : int { MONSTERSTAT = 0, INGAME = 1 };

inline constexpr std::array<SkillType, 2> allSkillTypes{SkillType::MONSTERSTAT, SkillType::INGAME};

// The enumerator as written; throws std::out_of_range for undeclared values.
const char* ToString(SkillType skillType);
std::optional<SkillType> ParseSkillType(std::string_view name);

}  // namespace game
