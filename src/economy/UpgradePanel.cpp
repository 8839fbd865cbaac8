/*
 * At creation, writes level 0 for each upgrade key the store lacks and leaves levels already there
 * alone.
 */
#include "economy/UpgradePanel.h"

#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

void UpgradePanel::OnCreate() {
    platform::PreferenceStore& prefs = scene().prefs();
    for (const char* key : SavedKeys::UpgradeLevels) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    }
}

}  // namespace game
