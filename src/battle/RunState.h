// The run state of a player monster unit: it looks only at enemies and attacks within the
// attack range of the unit's monster record.
#pragma once

#include "battle/RunStateBase.h"
#include "battle/UnitBase.h"

namespace game {

class RunState : public RunStateBase {
  public:
    platform::Ref<UnitBase> unitBase;

  protected:
    Combatant* Owner() const override { return unitBase.Get(); }
};

}  // namespace game
