// The effect of a skill that makes every kill pay more: the kill multiplier on the coin
// value of each enemy grows by a quarter, for the rest of the battle.
#pragma once

#include "combat/IExecuter.h"
#include "platform/Component.h"

namespace game {

class IncomeIncreaseExecuter : public platform::Component, public IExecuter {
  public:
    static constexpr float kMultiplierIncrease = 0.25f;

    void Execute() override;
};

}  // namespace game
