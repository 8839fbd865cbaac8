/*
 * Plays the scale-in after the start that UnitBase performs.
 */
#include "battle/RangedMonsterUnit.h"

namespace game {

void RangedMonsterUnit::OnStart() {
    UnitBase::OnStart();
    PlayScaleIn();
}

void RangedMonsterUnit::Die() { UnitBase::Die(); }

}  // namespace game
