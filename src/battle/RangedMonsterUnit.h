// A ranged monster unit: it shoots projectiles through the ranged attack kind its
// attack state carries. On deployment it pops in by scaling its body from 0 to 1.
#pragma once

#include "battle/UnitBase.h"

namespace game {

class RangedMonsterUnit : public UnitBase {
  public:
    void OnStart() override;
    void OnUpdate() override {}
    void Die() override;
};

}  // namespace game
