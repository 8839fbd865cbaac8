/*
 * Checks that NavMeshCache hands out one shared mesh for equal ground and settings, and that
 * builds() counts build attempts, failed ones included, rather than calls to Get.
 */
#include "platform/NavMeshCache.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}};

TEST(NavMeshCache, HandsOutOneMeshPerGroundAndSettings) {
    NavMeshCache cache;
    const std::shared_ptr<const NavMesh> first = cache.Get(kLane);
    ASSERT_TRUE(first && first->IsBuilt());
    EXPECT_EQ(cache.Get(kLane), first);
    EXPECT_EQ(cache.builds(), 1);

    // Anything that would build another mesh gets another mesh; the first stays as it was.
    NavMeshSettings finer;
    finer.cellSize = 0.1f;
    const std::vector<GroundRect> wider = {{-5.0f, 0.0f, 5.0f, 34.0f, 0.0f}};
    const std::shared_ptr<const NavMesh> otherSettings = cache.Get(kLane, finer);
    const std::shared_ptr<const NavMesh> otherGround = cache.Get(wider);
    ASSERT_TRUE(otherSettings && otherGround);
    EXPECT_NE(otherSettings, first);
    EXPECT_NE(otherGround, first);
    EXPECT_EQ(otherSettings->Settings().cellSize, 0.1f);
    // x = 4.2 lies past the lane's edge at 4 but inside the wider ground's edge at 5, so it tells
    // the two meshes apart.
    EXPECT_TRUE(otherGround->IsOnMesh({4.2f, 0.0f, 17.0f}));
    EXPECT_FALSE(first->IsOnMesh({4.2f, 0.0f, 17.0f}));
    EXPECT_EQ(cache.Get(kLane), first);
    // Five calls to Get, but only three different requests: the lane, the lane with finer cells
    // and the wider ground.
    EXPECT_EQ(cache.builds(), 3);
}

TEST(NavMeshCache, AGroundThatDoesNotBuildIsNullAndNotTriedAgain) {
    NavMeshCache cache;
    const std::vector<GroundRect> flat = {{1.0f, 0.0f, 1.0f, 5.0f, 0.0f}};  // no width
    EXPECT_EQ(cache.Get(flat), nullptr);
    EXPECT_EQ(cache.Get(flat), nullptr);
    EXPECT_EQ(cache.builds(), 1);
}

}  // namespace
}  // namespace platform
