/*
 * Builds walkable meshes from rectangles or triangles and probes them with points whose answer
 * follows from the ground's measurements. The fixture builds the lane with its apron before each
 * of its tests, which then only query it; the NavMeshBuildTest cases build their own meshes to
 * check winding, height and rejected input. Many expected results rest on erosion: the mesh stops
 * about one agent radius short of the ground's edge, so a point close to an edge counts as off the
 * mesh.
 */
#include "platform/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// The lane (8 m wide, 34 m long along +z) with a narrower apron behind its start.
const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f},
                                       {-2.0f, -4.0f, 2.0f, 0.0f, 0.0f}};

class NavMeshTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mesh.BuildFromRects(kLane, settings)); }
    NavMeshSettings settings;
    NavMesh mesh;
};

TEST_F(NavMeshTest, BuildsWalkablePolygons) {
    EXPECT_TRUE(mesh.IsBuilt());
    EXPECT_GT(mesh.PolygonCount(), 0);
    EXPECT_NE(mesh.DetourMesh(), nullptr);
    EXPECT_NE(mesh.Query(), nullptr);
}

TEST_F(NavMeshTest, ClosestPointOfAPointAboveTheGroundLandsBelowIt) {
    const glm::vec3 points[] = {{0.0f, 1.0f, 10.0f}, {2.5f, 0.3f, 30.0f}, {-1.0f, 0.5f, -3.0f}};
    for (const glm::vec3& p : points) {
        const auto hit = mesh.ClosestPoint(p, {1.0f, 2.0f, 1.0f});
        ASSERT_TRUE(hit.has_value()) << p.x << "," << p.z;
        EXPECT_NEAR(hit->x, p.x, 1e-3f);
        EXPECT_NEAR(hit->z, p.z, 1e-3f);
        EXPECT_NEAR(hit->y, 0.0f, settings.cellHeight * 2.0f);
        EXPECT_TRUE(mesh.IsOnMesh(*hit));
    }
}

TEST_F(NavMeshTest, ClosestPointOfAPointBesideTheLaneIsOnTheErodedEdge) {
    // The search box spans 2 m to either side, x from 3 to 7, so it reaches past the lane's edge
    // at 4 to the eroded edge behind it.
    const auto hit = mesh.ClosestPoint({5.0f, 0.0f, 17.0f}, {2.0f, 1.0f, 2.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->z, 17.0f, 1e-3f);
    // The walkable edge sits about one agent radius inside the ground's edge.
    EXPECT_NEAR(hit->x, 4.0f - settings.agentRadius, 2.0f * settings.cellSize);
}

TEST_F(NavMeshTest, NothingWithinTheExtentsGivesNoPoint) {
    // The first two boxes miss the ground: x from 9 to 11 against an edge at 4, then y from 4 to 6
    // above ground at 0. A NaN height must likewise give an empty result.
    EXPECT_FALSE(mesh.ClosestPoint({10.0f, 0.0f, 17.0f}, {1.0f, 1.0f, 1.0f}).has_value());
    EXPECT_FALSE(mesh.ClosestPoint({0.0f, 5.0f, 17.0f}, {1.0f, 1.0f, 1.0f}).has_value());
    EXPECT_FALSE(
        mesh.Nearest({0.0f, std::numeric_limits<float>::quiet_NaN(), 17.0f}, {1.0f, 1.0f, 1.0f})
            .has_value());
}

TEST_F(NavMeshTest, IsOnMeshFollowsTheErodedGround) {
    struct Case {
        glm::vec3 point;
        bool on;
    };
    // x = 3 is on the mesh in the lane, which reaches to 4, but off it at z = -3, where the apron
    // reaches only to 2. The points at x = 3.8 and z = 33.8 are over the ground yet in the eroded
    // strip, and y = 3 is too far above.
    const Case cases[] = {
        {{0.0f, 0.0f, 17.0f}, true},  {{3.0f, 0.0f, 17.0f}, true},  {{-3.0f, 0.0f, 1.0f}, true},
        {{0.0f, 0.0f, 32.9f}, true},  {{1.2f, 0.0f, -3.0f}, true},  {{3.8f, 0.0f, 17.0f}, false},
        {{0.0f, 0.0f, 33.8f}, false}, {{3.0f, 0.0f, -3.0f}, false}, {{0.0f, 0.0f, -10.0f}, false},
        {{0.0f, 3.0f, 17.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.on)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST(NavMeshBuildTest, DownFacingGroundIsTurnedOver) {
    // Wound so that the normal points down.
    const std::vector<glm::vec3> vertices = {
        {-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 34.0f}, {-4.0f, 0.0f, 34.0f}};
    // Both lists split the quad along the same diagonal, 0 to 2, and differ only in winding, so
    // the polygon counts must agree for either facing.
    const std::vector<int> down = {0, 3, 2, 0, 2, 1};
    const std::vector<int> up = {0, 1, 2, 0, 2, 3};
    NavMesh a;
    NavMesh b;
    ASSERT_TRUE(a.Build(vertices, down, {}));
    ASSERT_TRUE(b.Build(vertices, up, {}));
    EXPECT_EQ(a.PolygonCount(), b.PolygonCount());
    EXPECT_TRUE(a.IsOnMesh({0.0f, 0.0f, 17.0f}));
}

TEST(NavMeshBuildTest, RaisedGroundKeepsItsHeight) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromRects({{-4.0f, 0.0f, 4.0f, 34.0f, 1.5f}}, {}));
    const auto hit = mesh.ClosestPoint({0.0f, 2.0f, 5.0f}, {1.0f, 2.0f, 1.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 1.5f, 0.2f);
    // Height counts as well: this point is inside the outline but 1.5 m under the surface.
    EXPECT_FALSE(mesh.IsOnMesh({0.0f, 0.0f, 5.0f}));
}

TEST(NavMeshBuildTest, MalformedInputBuildsNothing) {
    const std::vector<glm::vec3> quad = {
        {-4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 34.0f}, {4.0f, 0.0f, 34.0f}, {4.0f, 0.0f, 0.0f}};
    const std::vector<int> tris = {0, 1, 2, 0, 2, 3};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavMeshSettings flatSlope;
    flatSlope.agentMaxSlope = 0.0f;
    struct Case {
        const char* name;
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
        NavMeshSettings settings;
    };
    const Case cases[] = {
        {"no triangles", quad, {}, {}},
        {"index past the end", quad, {0, 1, 4}, {}},
        {"negative index", quad, {0, -1, 2}, {}},
        {"partial triangle", quad, {0, 1, 2, 0}, {}},
        {"nan vertex", {{0, 0, 0}, {0, nan, 1}, {1, 0, 1}}, {0, 1, 2}, {}},
        {"zero cell size", quad, tris, zeroCell},
        {"zero slope", quad, tris, flatSlope},
        {"sliver narrower than the agent",
         {{0, 0, 0}, {0, 0, 34}, {0.5f, 0, 34}, {0.5f, 0, 0}},
         tris,
         {}},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        // A good mesh is built first, so the checks below show that a failed Build drops the old
        // mesh instead of leaving it in use.
        ASSERT_TRUE(mesh.BuildFromRects(kLane, {}));
        EXPECT_FALSE(mesh.Build(c.vertices, c.triangles, c.settings)) << c.name;
        EXPECT_FALSE(mesh.IsBuilt()) << c.name;
        EXPECT_FALSE(mesh.ClosestPoint({0.0f, 0.0f, 17.0f}, {1.0f, 1.0f, 1.0f})) << c.name;
        EXPECT_FALSE(mesh.IsOnMesh({0.0f, 0.0f, 17.0f})) << c.name;
    }
}

TEST(NavMeshBuildTest, EmptyOrInvertedRectanglesBuildNothing) {
    NavMesh mesh;
    EXPECT_FALSE(mesh.BuildFromRects({}, {}));
    // The fields run min x, min z, max x, max z, height: here min x 4 exceeds max x -4, and the
    // next rectangle has no depth, z from 0 to 0.
    EXPECT_FALSE(mesh.BuildFromRects({{4.0f, 0.0f, -4.0f, 34.0f, 0.0f}}, {}));
    EXPECT_FALSE(mesh.BuildFromRects({{-4.0f, 0.0f, 4.0f, 0.0f, 0.0f}}, {}));
    EXPECT_FALSE(mesh.IsBuilt());
}

}  // namespace
}  // namespace platform
