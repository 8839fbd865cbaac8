/*
 * Checks the shapes that string keys produce. The tests build a key into an empty MeshBuilder
 * under the identity matrix, so the measured sizes are the kind's own, then look at the bounding
 * box, the triangle count or the layer. Find is asked separately whether a key is meant to be
 * drawn at all.
 */
#include "render/MeshKinds.h"

#include <gtest/gtest.h>

#include <string>

#include "MeshMeasure.h"

namespace render {
namespace {

const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

TEST(MeshKindsTest, EveryDrawnKindHasAShapeOfItsSize) {
    const struct {
        const char* key;
        float minHeight, maxHeight;
        int layer;
    } cases[] = {
        {"ground", 0, 0, MeshKinds::GROUND_LAYER},
        {"lane", 0, 0, MeshKinds::LANE_LAYER},
        {"castle", 0.9f, 1.2f, 0},
        {"unit_melee", 0.85f, 1.1f, 0},
        {"unit_ranged", 0.85f, 1.2f, 0},
        {"enemy_melee", 0.85f, 1.1f, 0},
        {"enemy_ranged", 0.85f, 1.1f, 0},
        {"boss", 1.0f, 1.4f, 0},
        {"proxy", 0.5f, 0.8f, 0},
        {"projectile", 0.25f, 0.6f, 0},
        {"wall", 1.0f, 1.0f, 0},
        {"tree", 2.0f, 3.0f, 0},
        {"flames", 0.75f, 1.0f, 0},
        {"poison_cloud", 0.8f, 1.1f, 0},
        {"lightning", 1.0f, 1.6f, 0},  // its glow reaches past both ends
        {"shock_ring", 0, 0, MeshKinds::SHADOW_LAYER},
        {"meadow", 0, 0, MeshKinds::BACKDROP_LAYER},
        {"path", 0, 0, MeshKinds::LANE_LAYER},
        {"hill", 2.0f, 2.0f, 0},  // half of it under the ground, where the drawing cuts it
        {"fence", 0.9f, 1.0f, 0},
        {"banner", 1.0f, 1.1f, 0},
        {"bush", 0.55f, 0.65f, 0},
        {"portal", 0.9f, 1.05f, 0},
        {"portal_swirl", 1.0f, 1.0f, 0},  // a disc standing in the x-y plane
    };
    for (const auto& c : cases) {
        MeshBuilder shape;
        MeshKinds::Build(c.key, glm::mat4(1.0f), GREY, {}, shape);
        ASSERT_FALSE(shape.empty()) << c.key;
        Bounds b = Measure(shape);
        // The slack of 1e-4 absorbs rounding, so a flat kind with limits 0 and 0 still passes.
        EXPECT_GE(b.hi.y - b.lo.y, c.minHeight - 1e-4f) << c.key;
        EXPECT_LE(b.hi.y - b.lo.y, c.maxHeight + 1e-4f) << c.key;
        // Only the first triangle's layer is compared. The ASSERT above must come first, because
        // front() on an empty list is undefined.
        EXPECT_EQ(shape.triangles().front().style.layer, c.layer) << c.key;
        EXPECT_TRUE(MeshKinds::Known(c.key));
    }
}

TEST(MeshKindsTest, VolumesHideAndUnknownKeysShowAsABox) {
    MeshBuilder volume;
    MeshKinds::Build("volume", glm::mat4(1.0f), GREY, {}, volume);
    EXPECT_TRUE(volume.empty());
    EXPECT_FALSE(MeshKinds::Find("volume").drawn);

    MeshBuilder unknown;
    MeshKinds::Build("no such mesh", glm::mat4(1.0f), GREY, {}, unknown);
    // A box has six faces of two triangles, hence 12.
    EXPECT_EQ(unknown.triangles().size(), 12u);
    EXPECT_TRUE(MeshKinds::Find("no such mesh").drawn);
}

TEST(MeshKindsTest, CoinPileGrowsWithItsBlendShape) {
    float previous = 0.0f;
    // The weights must rise, since each size is compared with the one before: 250 is held against
    // 100 and must match it. Starting from 0 also demands that weight 0 gives a pile with some
    // size.
    for (float weight : {0.0f, 50.0f, 100.0f, 250.0f}) {
        MeshBuilder shape;
        MeshKinds::Build("coinpile", glm::mat4(1.0f), GREY, {weight}, shape);
        Bounds b = Measure(shape);
        float size = (b.hi.x - b.lo.x) + (b.hi.y - b.lo.y);
        if (weight <= 100.0f) {
            EXPECT_GT(size, previous) << weight;
        } else {
            EXPECT_FLOAT_EQ(size, previous) << "weights past 100 are full size";
        }
        previous = size;
    }
}

}  // namespace
}  // namespace render
