// One executer template of the skill catalogue as the designer writes it: the name skills
// refer to, the effect component it carries and that component's settings.
#pragma once

#include <string>

namespace game {

struct ExecuterRecord {
    std::string name;
    // The component class: BurningEffectIncreaseExecuter, IncomeIncreaseExecuter or
    // ProductSpeedExecuter.
    std::string executer;
    // BurningEffectIncreaseExecuter only.
    bool burningEffectIncrease = false;
    bool poisonEffectIncrease = false;
    bool lightningStrikeIncrease = false;
    // ProductSpeedExecuter only.
    float speedIncreaseAmount = 0.0f;
};

}  // namespace game
