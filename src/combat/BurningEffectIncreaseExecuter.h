// The effect of a skill that strengthens the battle's damage effects: each flag that is set
// raises one damage on the stat service, burning and poison by 1 per tick and lightning by 5
// per strike. Effects already running keep the damage they started with.
#pragma once

#include "combat/IExecuter.h"
#include "platform/Component.h"

namespace game {

class BurningEffectIncreaseExecuter : public platform::Component, public IExecuter {
  public:
    static constexpr float kBurningIncrease = 1.0f;
    static constexpr float kPoisonIncrease = 1.0f;
    static constexpr float kLightningIncrease = 5.0f;

    bool burningEffectIncrease = false;
    bool poisonEffectIncrease = false;
    bool lightningStrikeIncrease = false;

    void Execute() override;
};

}  // namespace game
