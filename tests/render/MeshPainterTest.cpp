/*
 * Feeds world-space triangles to a MeshPainter and checks the screen triangles that come out. A
 * camera and viewport are set first, shapes are queued, and Resolve then clips, culls, shades,
 * projects and sorts them without emptying the queue; Flush paints the result and does empty it.
 * Most expected values are worked out by hand from a simple camera with a 90 degree view. Sorting
 * is by layer, then farthest first, then order of submission, and several tests rely on that to
 * know which result has which index.
 */
#include "render/MeshPainter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/Painter.h"

namespace render {
namespace {

const Color RED = Color::Hex("#FF0000");
const Color BLUE = Color::Hex("#0000FF");
// The third value is the layer, 0 being the one that ordinary shapes use here.
const MeshStyle FLAT{false, false, 0};  // unlit, double-sided

// At the origin looking along +z, 90 degrees, near plane at 1, on a 100 x 100 viewport:
// a point (x, y, z) lands at (50 + 50 x / z, 50 - 50 y / z).
Camera3D TestCamera() {
    Camera3D camera;
    camera.fieldOfView = 90.0f;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 100.0f;
    return camera;
}

MeshPainter TestPainter() {
    MeshPainter mesh;
    mesh.SetCamera(TestCamera(), {0, 0, 100, 100});
    return mesh;
}

using Point = std::pair<int, int>;

// Collects the distinct corners in tenths of a pixel. The set drops duplicates and order, so a
// quad drawn as two triangles gives four corners whichever diagonal splits it and wherever the
// winding starts.
std::set<Point> Corners(const std::vector<ScreenTriangle>& triangles) {
    std::set<Point> corners;
    for (const ScreenTriangle& t : triangles) {
        for (const Vertex2D& v : t.vertices) {
            corners.insert({static_cast<int>(std::lround(v.position.x * 10)),
                            static_cast<int>(std::lround(v.position.y * 10))});
        }
    }
    return corners;
}

// Rounds an expected corner exactly as Corners does, so both sides compare as whole numbers: 50 -
// 50 / 3 is 33.33 and becomes 333.
Point Px(float x, float y) {
    return {static_cast<int>(std::lround(x * 10)), static_cast<int>(std::lround(y * 10))};
}

// One row of the clipping table: a triangle in world space, how many triangles remain of it, and
// the distinct screen corners they cover together.
struct ClipCase {
    std::string name;
    glm::vec3 a, b, c;
    std::size_t pieces;
    std::set<Point> corners;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class NearClipTest : public ::testing::TestWithParam<ClipCase> {};

// All on the floor y = -1; z = -1 is behind the camera, z = 3 in front of it.
TEST_P(NearClipTest, CutsTrianglesAtTheNearPlane) {
    MeshPainter mesh = TestPainter();
    mesh.AddTriangle(GetParam().a, GetParam().b, GetParam().c, RED, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    EXPECT_EQ(resolved.size(), GetParam().pieces);
    EXPECT_EQ(Corners(resolved), GetParam().corners);
    // Nothing that survives may lie in front of the near plane at 1, where dividing by a small or
    // negative depth would ruin the projection.
    for (const ScreenTriangle& t : resolved) EXPECT_GE(t.depth, 1.0f - 1e-4f);
}

// The cut corners come from edges that run from z = 3 to z = -1 and so meet z = 1 halfway. In
// TwoBehind the edge from (0, -1, 3) to (1, -1, -1) is cut at (0.5, -1, 1), which lands at (50 +
// 25, 50 + 50) = (75, 100).
INSTANTIATE_TEST_SUITE_P(
    Table, NearClipTest,
    ::testing::Values(ClipCase{"AllInFront",
                               {-1, -1, 3},
                               {1, -1, 3},
                               {0, -1, 2},
                               1,
                               {Px(50 - 50 / 3.0f, 50 + 50 / 3.0f),
                                Px(50 + 50 / 3.0f, 50 + 50 / 3.0f), Px(50, 75)}},
                      // One corner behind: the cut leaves a quad, drawn as two triangles.
                      ClipCase{"OneBehind",
                               {-1, -1, 3},
                               {1, -1, 3},
                               {0, -1, -1},
                               2,
                               {Px(50 - 50 / 3.0f, 50 + 50 / 3.0f),
                                Px(50 + 50 / 3.0f, 50 + 50 / 3.0f), Px(75, 100), Px(25, 100)}},
                      ClipCase{"TwoBehind",
                               {0, -1, 3},
                               {1, -1, -1},
                               {-1, -1, -1},
                               1,
                               {Px(50, 50 + 50 / 3.0f), Px(75, 100), Px(25, 100)}},
                      ClipCase{"AllBehind", {-1, -1, -1}, {1, -1, -1}, {0, -1, -2}, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshPainterTest, CutInterpolatesColour) {
    MeshPainter mesh = TestPainter();
    mesh.AddTriangle({{0, -1, 3}, RED}, {{1, -1, -1}, BLUE}, {{-1, -1, -1}, BLUE}, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 1u);
    for (const Vertex2D& v : resolved[0].vertices) {
        // The cut corners land at y = 100 and the untouched red one at about 66.7, so this test
        // picks out the cut ones without knowing their index.
        if (v.position.y > 99.0f) {  // a cut corner, halfway from red to blue
            EXPECT_NEAR(v.color.r, 0.5f, 1e-3f);
            EXPECT_NEAR(v.color.b, 0.5f, 1e-3f);
        }
    }
}

TEST(MeshPainterTest, DropsTrianglesOutsideTheView) {
    MeshPainter mesh = TestPainter();
    // At depth 5 the view reaches only from x = -5 to 5.
    mesh.AddTriangle({20, 0, 5}, {21, 0, 5}, {20, 1, 5}, RED, FLAT);     // far to the right
    mesh.AddTriangle({0, 0, 150}, {1, 0, 150}, {0, 1, 150}, RED, FLAT);  // past the far plane
    EXPECT_TRUE(mesh.Resolve().empty());
}

TEST(MeshPainterTest, GuardBandKeepsScreenCoordinatesBounded) {
    MeshPainter mesh = TestPainter();
    // Without a sideways cut the corner at x = 500 would land near 50 + 50 * 500 / 1.01, about
    // 24800 pixels. The guard band is counted in half viewports from the centre, which is how the
    // limit below is formed.
    mesh.AddTriangle({-500, -1, 1.01f}, {500, -1, 1.01f}, {0, -1, 50}, RED, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_FALSE(resolved.empty());
    const float limit = 50.0f + 50.0f * MeshPainter::GUARD_BAND + 0.5f;
    for (const ScreenTriangle& t : resolved) {
        for (const Vertex2D& v : t.vertices) EXPECT_LE(std::abs(v.position.x), limit);
    }
}

// A camera-facing square at depth z covering the middle of the view.
void AddWall(MeshPainter& mesh, float z, Color color, MeshStyle style = FLAT) {
    // The size grows with the depth, so walls at different depths cover the same pixels: for z = 5
    // the corners (-5, -5, 5) and (5, 5, 5) land at (0, 100) and (100, 0). Giving the upward edge
    // before the rightward one turns the face towards -z, to the camera.
    mesh.AddQuad({-z, -z, z}, {0, 2 * z, 0}, {2 * z, 0, 0}, color, style);
}

TEST(MeshPainterTest, SortsFarthestFirstWhateverTheOrderAdded) {
    MeshPainter mesh = TestPainter();
    AddWall(mesh, 5, RED);
    AddWall(mesh, 20, BLUE);
    AddWall(mesh, 10, Color::Hex("#00FF00"));
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 6u);
    // The strict comparison lets the two triangles of one wall share a depth.
    EXPECT_TRUE(std::is_sorted(resolved.begin(), resolved.end(),
                               [](const auto& a, const auto& b) { return a.depth > b.depth; }));
    EXPECT_NEAR(resolved.front().depth, 20.0f, 1e-3f);
    EXPECT_NEAR(resolved.back().depth, 5.0f, 1e-3f);

    std::unique_ptr<Painter> painter = Painter::CreateOffscreen(100, 100);
    ASSERT_NE(painter, nullptr);
    painter->Clear(Color::Hex("#000000"));
    mesh.Flush(*painter);
    // The walls overlap fully, so the centre shows whichever was painted last, which must be the
    // nearest one, red. Resolve above has left the queue filled for this Flush.
    EXPECT_EQ(painter->PixelAt(50, 50).Bytes(), RED.Bytes());
    EXPECT_EQ(mesh.pendingCount(), 0u);
}

TEST(MeshPainterTest, LowerLayerDrawsFirstEvenWhenNearer) {
    MeshPainter mesh = TestPainter();
    MeshStyle ground = FLAT;
    ground.layer = -1;
    AddWall(mesh, 20, BLUE);
    // Sorted by depth alone, the wall at 5 would be painted after the one at 20 and hide it.
    AddWall(mesh, 5, RED, ground);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 4u);
    EXPECT_EQ(resolved.front().layer, -1);
    EXPECT_EQ(resolved.back().layer, 0);
}

// Two identical triangles tie on layer and depth, so the sort must be stable. Otherwise
// overlapping shapes in one plane could swap places between frames.
TEST(MeshPainterTest, EqualDepthsKeepSubmissionOrder) {
    MeshPainter mesh = TestPainter();
    mesh.AddTriangle({-1, 0, 5}, {1, 0, 5}, {0, 1, 5}, RED, FLAT);
    mesh.AddTriangle({-1, 0, 5}, {1, 0, 5}, {0, 1, 5}, BLUE, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(resolved[0].vertices[0].color, RED);
    EXPECT_EQ(resolved[1].vertices[0].color, BLUE);
}

TEST(MeshPainterTest, CullsFacesTurnedAway) {
    MeshPainter mesh = TestPainter();
    MeshStyle solid{false, true, 0};
    // The box reaches from z = 4.5 to 5.5. Its side faces lie half a unit off the axis and face
    // outwards, so a camera on the axis sees their backs, leaving the two triangles at 4.5.
    mesh.AddBox({0, 0, 5}, {1, 1, 1}, RED, solid);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 2u);  // only the face towards the camera
    for (const ScreenTriangle& t : resolved) EXPECT_NEAR(t.depth, 4.5f, 1e-3f);

    // Resolve keeps what was queued, so the box has to be removed by hand.
    mesh.Clear();
    mesh.AddQuad({-1, -1, 5}, {2, 0, 0}, {0, 2, 0}, RED, solid);  // faces +z, away from us
    EXPECT_TRUE(mesh.Resolve().empty());
    // The culled quad is still queued here. The same quad added double-sided supplies both
    // triangles that are counted.
    mesh.AddQuad({-1, -1, 5}, {2, 0, 0}, {0, 2, 0}, RED, FLAT);
    EXPECT_EQ(mesh.Resolve().size(), 2u);
}

// A solid to add under a given model matrix, with the number of triangles it queues before any
// culling.
struct SolidCase {
    std::string name;
    std::function<void(MeshPainter&, const glm::mat4&)> add;
    std::size_t triangles;
};

void PrintTo(const SolidCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

// Seen along +z by an orthographic camera, a solid with outward faces shows the half nearer
// the camera; wound inwards it would show the far half.
TEST_P(SolidTest, FacesPointOutwards) {
    MeshPainter mesh;
    Camera3D camera;
    camera.orthographic = true;
    camera.position = {0, 0, -10};
    mesh.SetCamera(camera, {0, 0, 100, 100});
    // A rotation does not mirror the shape, so outward winding stays outward.
    glm::mat4 model = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    GetParam().add(mesh, model);
    EXPECT_EQ(mesh.pendingCount(), GetParam().triangles);
    std::vector<ScreenTriangle> visible = mesh.Resolve();
    ASSERT_FALSE(visible.empty());
    EXPECT_LT(visible.size(), GetParam().triangles);
    float meanDepth = 0.0f;
    for (const ScreenTriangle& t : visible) meanDepth += t.depth / visible.size();
    // The solid's centre is 10 from the camera. The near half averages less than that and the far
    // half more, so 9.9 separates right winding from reversed winding.
    EXPECT_LT(meanDepth, 9.9f);
}

// The counts follow from the sides: the prism has 6 * 2 triangles around it and 6 in each of two
// caps, 24 in all. With a top radius of 0 the cone keeps 8 around and 8 in its base, 16. The
// sphere has 6 at each pole and two bands of 12 between, 36.
INSTANTIATE_TEST_SUITE_P(
    Table, SolidTest,
    ::testing::Values(
        SolidCase{"Box", [](MeshPainter& m, const glm::mat4& model) { m.AddBox(model, RED); }, 12},
        SolidCase{"Prism",
                  [](MeshPainter& m, const glm::mat4& model) { m.AddCylinder(model, 6, RED); }, 24},
        SolidCase{
            "Cone",
            [](MeshPainter& m, const glm::mat4& model) { m.AddCylinder(model, 8, RED, {}, 0.0f); },
            16},
        SolidCase{"Sphere",
                  [](MeshPainter& m, const glm::mat4& model) { m.AddSphere(model, 4, 6, RED); },
                  36}),
    [](const auto& info) { return info.param.name; });

TEST(MeshPainterTest, ShadesByTheLightUnlessUnlit) {
    MeshPainter mesh = TestPainter();
    mesh.SetLight({0, -1, 0}, 0.4f);
    MeshStyle lit{true, false, 0};
    // Swapping the last two corners flips the normal. The three triangles have equal depths, so
    // they come back in the order added, and they must be double-sided because the camera sees
    // them edge-on.
    mesh.AddTriangle({0, 0, 5}, {0, 0, 6}, {1, 0, 5}, RED, lit);  // normal +y, towards the light
    mesh.AddTriangle({0, 0, 5}, {1, 0, 5}, {0, 0, 6}, RED, lit);  // normal -y, away from it
    mesh.AddTriangle({0, 0, 5}, {1, 0, 5}, {0, 0, 6}, RED, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_NEAR(resolved[0].vertices[0].color.r, 1.0f, 1e-4f);
    // A face turned from the light falls to the ambient share of 0.4, not to black.
    EXPECT_NEAR(resolved[1].vertices[0].color.r, 0.4f, 1e-4f);
    EXPECT_EQ(resolved[2].vertices[0].color, RED);
}

TEST(MeshPainterTest, FogTurnsDistantCornersTowardsItsColourAsFarAsItsAlphaSays) {
    MeshPainter mesh = TestPainter();
    mesh.SetFog(Color{1.0f, 1.0f, 1.0f, 0.8f}, 10.0f, 60.0f);
    const struct {
        float depth;
        // Fog starts at 10, is full at 60 and is capped by its alpha of 0.8. Depth 35 is halfway,
        // giving 0.5 * 0.8 = 0.4; depth 80 is held at the full 0.8 and depth 5 gets none. Listing
        // the farthest first makes cases[i] match resolved[i].
        float green;                                           // red turned towards white
    } cases[] = {{80.0f, 0.8f}, {35.0f, 0.4f}, {5.0f, 0.0f}};  // drawn farthest first
    for (const auto& c : cases) {
        const float z = c.depth;
        mesh.AddTriangle({0, 0, z}, {0.1f * z, 0, z}, {0, 0.1f * z, z}, RED.WithAlpha(0.5f), FLAT);
    }
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        for (const Vertex2D& v : resolved[i].vertices) {
            EXPECT_NEAR(v.color.r, 1.0f, 1e-4f) << cases[i].depth;
            EXPECT_NEAR(v.color.g, cases[i].green, 1e-4f) << cases[i].depth;
            EXPECT_NEAR(v.color.a, 0.5f, 1e-4f) << "fog keeps what shows through";
        }
    }
}

TEST(MeshPainterTest, WorldToScreenGivesPixelsAndDepth) {
    MeshPainter mesh;
    mesh.SetCamera(TestCamera(), {10, 20, 100, 100});
    // The viewport's offset is added: its centre is (10 + 50, 20 + 50). The third component is the
    // distance along the view, not a normalised depth.
    EXPECT_EQ(mesh.WorldToScreen({0, 0, 5}), glm::vec3(60, 70, 5));
    glm::vec3 rightUp = mesh.WorldToScreen({1, 1, 2});
    EXPECT_NEAR(rightUp.x, 85.0f, 1e-3f);
    EXPECT_NEAR(rightUp.y, 45.0f, 1e-3f);
    // The sign of z is how a caller tells that a point is behind the camera, where x and y mean
    // nothing.
    EXPECT_LT(mesh.WorldToScreen({0, 0, -3}).z, 0.0f);
}

TEST(MeshPainterTest, FollowsACameraTurnedByLookAt) {
    MeshPainter mesh;
    Camera3D camera = Camera3D::LookAt({10, 0, 0}, {0, 0, 0});  // looking along -x
    camera.fieldOfView = 90.0f;
    mesh.SetCamera(camera, {0, 0, 100, 100});
    glm::vec3 center = mesh.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(center.x, 50.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-3f);
    // Facing -x with +y up, world +z is on the camera's right.
    EXPECT_GT(mesh.WorldToScreen({0, 0, 1}).x, 50.0f);
    EXPECT_LT(mesh.WorldToScreen({0, 1, 0}).y, 50.0f);
}

TEST(MeshPainterTest, AcceptsRightHandedMatrices) {
    MeshPainter mesh;
    // This view looks along -z, so points ahead have negative view z, and the painter still has to
    // report a positive depth, here 10.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    mesh.SetCamera(view, projection, {0, 0, 100, 100});
    EXPECT_NEAR(mesh.WorldToScreen({0, 0, 0}).z, 10.0f, 1e-4f);
    // The wall is 12 from the eye and the triangle 15, so blue must come first although it was
    // added last.
    AddWall(mesh, -2, RED);  // nearer to the eye at z = 10
    mesh.AddTriangle({-1, -1, -5}, {1, -1, -5}, {0, 1, -5}, BLUE, FLAT);
    std::vector<ScreenTriangle> resolved = mesh.Resolve();
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved.front().vertices[0].color, BLUE);
}

}  // namespace
}  // namespace render
