// Registry of the units that can be targeted, by side: live enemies, player units that have
// walked out of the deployment volume, and the castle's damage proxies. Target searches look
// through these lists; entries whose objects have been destroyed are skipped, never
// dereferenced. Registering and taking out a unit cost the same however long the lists are.
#pragma once

#include "battle/UnitList.h"
#include "core/Singleton.h"
#include "platform/SceneObject.h"

namespace game {

class UnitManager : public Singleton<UnitManager> {
  public:
    UnitList enemyUnits;
    UnitList playerUnits;
    // Set by the scene; the game never adds or removes proxies.
    UnitList fakeUnits;

    // Appends without checking for duplicates.
    void AddUnitToList(bool enemy, platform::Transform& unit);
    // Removes the first occurrence; nothing when the unit is not listed. The other entries
    // keep their order, which decides between targets at equal distances.
    void RemoveUnitToList(bool enemy, platform::Transform& unit);
};

}  // namespace game
