// Registry of the units that can be targeted, by side: live enemies, player units that have
// walked out of the deployment volume, and the castle's damage proxies. Target searches scan
// these lists; entries whose objects have been destroyed are skipped, never dereferenced.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class UnitManager : public Singleton<UnitManager> {
  public:
    std::vector<platform::Ref<platform::SceneObject>> enemyUnits;
    std::vector<platform::Ref<platform::SceneObject>> playerUnits;
    // Set by the scene; the game never adds or removes proxies.
    std::vector<platform::Ref<platform::SceneObject>> fakeUnits;

    // Appends without checking for duplicates.
    void AddUnitToList(bool enemy, platform::Transform& unit);
    // Removes the first occurrence; nothing when the unit is not listed.
    void RemoveUnitToList(bool enemy, platform::Transform& unit);
};

}  // namespace game
