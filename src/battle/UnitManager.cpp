/*
 * Picks the side's list by the flag and stores the unit's scene object there, not its transform.
 */
#include "battle/UnitManager.h"

namespace game {

void UnitManager::AddUnitToList(bool enemy, platform::Transform& unit) {
    (enemy ? enemyUnits : playerUnits).emplace_back(&unit.gameObject());
}

void UnitManager::RemoveUnitToList(bool enemy, platform::Transform& unit) {
    (enemy ? enemyUnits : playerUnits).Remove(unit.gameObject().Handle());
}

}  // namespace game
