#include "battle/UnitManager.h"

#include <algorithm>

namespace game {

void UnitManager::AddUnitToList(bool enemy, platform::Transform& unit) {
    (enemy ? enemyUnits : playerUnits).emplace_back(&unit.gameObject());
}

void UnitManager::RemoveUnitToList(bool enemy, platform::Transform& unit) {
    auto& list = enemy ? enemyUnits : playerUnits;
    const platform::HandleId id = unit.gameObject().Handle();
    auto it =
        std::find_if(list.begin(), list.end(),
                     [id](const platform::Ref<platform::SceneObject>& e) { return e.Id() == id; });
    if (it != list.end()) list.erase(it);
}

}  // namespace game
