/*
 * Repairs saved counts in place: -3 becomes 0 and 2000000 becomes 1000000, while values in range
 * are neither rewritten nor reported.
 */
#include "core/SavedProgress.h"

#include <algorithm>
#include <iostream>

#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"

namespace game {

void SavedProgress::ClampCounts(platform::PreferenceStore& prefs) {
    const char* counts[] = {SavedKeys::LevelIndex, SavedKeys::TryCount, SavedKeys::Energy,
                            SavedKeys::StartGold,  SavedKeys::Income,   SavedKeys::Movement};
    for (const char* key : counts) {
        // An absent key stays absent, because LevelManager tests for the level index with HasKey
        // before giving it its first value.
        if (!prefs.HasKey(key)) continue;
        const int stored = prefs.GetInt(key, 0);
        const int clamped = std::clamp(stored, 0, kMaxCount);
        if (clamped == stored) continue;
        prefs.SetInt(key, clamped);
        std::cerr << "lanekeep: the saved " << key << " " << stored << " is outside 0 to "
                  << kMaxCount << "; going on with " << clamped << "\n";
    }
}

}  // namespace game
