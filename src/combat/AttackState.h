// The attack state of a player monster unit. After every attack it delivers it runs the
// unit's on-attack abilities in list order (for a ranged unit: when the shot is launched).
#pragma once

#include <memory>
#include <vector>

#include "battle/UnitBase.h"
#include "combat/AttackStateBase.h"
#include "combat/IAttackAbility.h"

namespace game {

class AttackState : public AttackStateBase {
  public:
    platform::Ref<UnitBase> unitBase;
    std::vector<std::shared_ptr<IAttackAbility>> AttackAbilities;

    Combatant* Owner() const override { return unitBase.Get(); }

  protected:
    void AfterAttack() override;
};

}  // namespace game
