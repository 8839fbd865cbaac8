#include "battle/SkillOfferThresholds.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

WaveConfig Wave(int enemies) {
    WaveConfig w;
    w.spawnInterval = 1.0f;
    w.enemies = {{"A", enemies}};
    return w;
}

// Each threshold counts from the previous offer; the count restarts when one is used, and
// once the final one is used there is no next threshold and no offer.
TEST(SkillOfferThresholds, ThresholdsAreUsedInOrderThenRunOut) {
    SkillOfferThresholds t;
    t.DeriveFromWaves({Wave(2), Wave(1)});
    ASSERT_EQ(t.skillPanelOpenDeaths, (std::vector<int>{2, 11, 100}));
    EXPECT_EQ(t.NextThreshold(), 2);

    t.CountKill();
    EXPECT_FALSE(t.Reached());
    t.CountKill();
    ASSERT_TRUE(t.Reached());
    t.Use();
    EXPECT_EQ(t.deathEnemyCount(), 0);
    EXPECT_EQ(t.skillPanelIndex(), 1);
    EXPECT_EQ(t.NextThreshold(), 11);

    for (int i = 0; i < 11; ++i) t.CountKill();
    t.Use();
    for (int i = 0; i < 100; ++i) t.CountKill();
    t.Use();
    EXPECT_EQ(t.NextThreshold(), std::nullopt);
    for (int i = 0; i < 500; ++i) t.CountKill();
    EXPECT_FALSE(t.Reached());
}

}  // namespace
