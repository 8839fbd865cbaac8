/*
 * Checks the arithmetic of a wave on its own: 3 + 2 enemies make 5, and 5 × 1.5 s make 7.5 s.
 */
#include "battle/WaveConfig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(WaveConfigTest, CountAndDurationSumTheGroups) {
    WaveConfig wave{1.5f, {{"grunt", 3}, {"archer", 2}}};
    EXPECT_EQ(wave.GetTotalEnemyCount(), 5);
    EXPECT_FLOAT_EQ(wave.GetTotalDurationWave(), 7.5f);
    const WaveConfig empty{2.0f, {}};
    EXPECT_EQ(empty.GetTotalEnemyCount(), 0);
    EXPECT_EQ(empty.GetTotalDurationWave(), 0.0f);
}

}  // namespace
}  // namespace game
