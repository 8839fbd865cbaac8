// A one-shot effect of an in-battle skill: applied once, when the player chooses the skill.
// Skills themselves are executers, and so is every effect component an INGAME skill runs.
#pragma once

namespace game {

class IExecuter {
  public:
    virtual ~IExecuter() = default;

    virtual void Execute() = 0;
};

}  // namespace game
