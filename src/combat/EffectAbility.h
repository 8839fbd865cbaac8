// The battle-wide effects a monster can bring into a battle and a skill can raise: burning
// (fire shots), poison (toxic shots) and lightning (a LightningAbility). A skill that names
// one is offered only while a card of the battle brings it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

class Monster;

enum class EffectAbility : int { BURNING = 0, POISON = 1, LIGHTNING = 2 };

inline constexpr std::array<EffectAbility, 3> allEffectAbilities{
    EffectAbility::BURNING, EffectAbility::POISON, EffectAbility::LIGHTNING};

// The enumerator as written; throws std::out_of_range for undeclared values.
const char* ToString(EffectAbility ability);
std::optional<EffectAbility> ParseEffectAbility(std::string_view name);
// Whether units of the record bring the effect into a battle.
bool MonsterHasAbility(const Monster& monster, EffectAbility ability);

}  // namespace game
