/*
 * Plays the scale-in after the start that UnitBase performs.
 */
#include "battle/MeleeMonsterUnit.h"

namespace game {

void MeleeMonsterUnit::OnStart() {
    UnitBase::OnStart();
    PlayScaleIn();
}

void MeleeMonsterUnit::Die() { UnitBase::Die(); }

}  // namespace game
