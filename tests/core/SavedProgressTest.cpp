/*
 * Checks that ClampCounts pulls stored counts into the range 0 to kMaxCount and touches nothing
 * else. One store holds all the cases at once, together with a flag that must keep its negative
 * value. A second, empty store shows that no missing key gets written.
 */
#include "core/SavedProgress.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"

using game::SavedKeys;
using game::SavedProgress;

namespace {

TEST(SavedProgress, CountsOutsideTheirRangeAreClampedAndTheRestIsLeftAlone) {
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {SavedKeys::LevelIndex, INT_MAX, SavedProgress::kMaxCount},
        {SavedKeys::TryCount, -3, 0},
        {SavedKeys::Energy, INT_MIN, 0},
        {SavedKeys::StartGold, 4, 4},
        {SavedKeys::Income, SavedProgress::kMaxCount, SavedProgress::kMaxCount},
        {SavedKeys::Movement, SavedProgress::kMaxCount + 1, SavedProgress::kMaxCount},
    };
    platform::PreferenceStore prefs;
    for (const Case& c : cases) prefs.SetInt(c.key, c.stored);
    prefs.SetInt(SavedKeys::FirstOpenGame, -7);  // a flag, not a count
    SavedProgress::ClampCounts(prefs);
    // The odd default would surface if clamping had removed a key, where a default of 0 could pass
    // for a clamped value.
    for (const Case& c : cases) EXPECT_EQ(prefs.GetInt(c.key, 12345), c.expected) << c.key;
    EXPECT_EQ(prefs.GetInt(SavedKeys::FirstOpenGame, 0), -7);
    // A key the save never had is not made up.
    platform::PreferenceStore fresh;
    SavedProgress::ClampCounts(fresh);
    EXPECT_FALSE(fresh.HasKey(SavedKeys::LevelIndex));
}

}  // namespace
