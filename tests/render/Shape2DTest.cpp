/*
 * Checks 2D shape building, clipping and rotation by measuring the triangles they leave behind.
 * Area and Inside read a shape's vertex list, and the tests compare the results with areas worked
 * out by geometry. Clips change the shape in place, so a test builds a new shape for each cut.
 */
#include "render/Shape2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

const Color WHITE{1, 1, 1, 1};

// Takes the vertices three at a time as separate triangles and adds half of each cross product.
// The absolute value makes winding irrelevant, but overlapping triangles count twice. An empty
// shape gives 0.
float Area(const Shape2D& shape) {
    float area = 0.0f;
    const auto& v = shape.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i + 1].position - v[i].position;
        glm::vec2 b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Tests vertices alone, which is enough because a triangle can't reach outside a rectangle holding
// its corners. An empty shape passes, as in the case below that is clipped away completely.
bool Inside(const Shape2D& shape, RectF r, float slack = 0.01f) {
    for (const Vertex2D& v : shape.vertices()) {
        if (v.position.x < r.x - slack || v.position.x > r.x + r.w + slack ||
            v.position.y < r.y - slack || v.position.y > r.y + r.h + slack)
            return false;
    }
    return true;
}

TEST(Shape2DTest, HalfPlaneKeepsOneSideAndCutsAcross) {
    const struct {
        glm::vec2 point, normal;
        float area;
        RectF bounds;
    } cases[] = {{{25, 0}, {1, 0}, 7500, {25, 0, 75, 100}},
                 {{25, 0}, {-1, 0}, 2500, {0, 0, 25, 100}},
                 {{0, 200}, {0, 1}, 0, {0, 0, 100, 100}},
                 {{0, -5}, {0, 1}, 10000, {0, 0, 100, 100}}};
    // The side the normal points to is kept: cutting at x = 25 with normal (1, 0) leaves 75 * 100
    // = 7500.
    for (const auto& c : cases) {
        Shape2D shape;
        shape.Rect({0, 0, 100, 100}, WHITE);
        shape.ClipHalfPlane(c.point, c.normal);
        EXPECT_NEAR(Area(shape), c.area, 0.5f);
        EXPECT_TRUE(Inside(shape, c.bounds));
    }
}

TEST(Shape2DTest, RadialClipSweepsClockwiseFromTheTop) {
    // On a centred square, every eighth of a turn ends on a corner or an edge's middle.
    for (float fraction : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        Shape2D shape;
        shape.Rect({-50, -50, 100, 100}, WHITE);
        shape.ClipRadial({0, 0}, fraction);
        // On a square the area grows evenly at these stops: an eighth is a triangle of 50 * 50 / 2
        // = 1250.
        EXPECT_NEAR(Area(shape), 10000.0f * fraction, 1.0f) << fraction;
    }
    // A quarter is the top-right square (screen y grows downwards).
    Shape2D quarter;
    quarter.Rect({-50, -50, 100, 100}, WHITE);
    quarter.ClipRadial({0, 0}, 0.25f);
    EXPECT_TRUE(Inside(quarter, {0, -50, 50, 50}));
}

TEST(Shape2DTest, ShapesStayInTheirRectangleAndRotationKeepsArea) {
    Shape2D shape;
    RectF r{10, 20, 200, 80};
    shape.RoundedRect(r, 30, WHITE);
    EXPECT_TRUE(Inside(shape, r));
    // Four rounded corners remove (4 - pi) * r * r, about 773 here, leaving about 15227. The
    // tolerance allows for arcs made of straight pieces.
    EXPECT_NEAR(Area(shape), 200 * 80 - (4 - 3.14159f) * 30 * 30, 40.0f);
    float before = Area(shape);
    shape.Rotate(r.Center(), 0.7f);
    EXPECT_NEAR(Area(shape), before, 0.5f);

    Shape2D outline;
    outline.RoundedRectOutline(r, 20, 4, WHITE);
    EXPECT_TRUE(Inside(outline, r));
    // The outer rounded box less the inner one, radius 20 inside 16.
    const float corners = 4.0f - 3.14159f;
    EXPECT_NEAR(Area(outline), (200 * 80 - corners * 400) - (192 * 72 - corners * 256), 25.0f);
}

TEST(Shape2DTest, ClipInterpolatesColour) {
    Shape2D shape;
    shape.RectGradient({0, 0, 100, 100}, Color{0, 0, 0, 1}, Color{1, 1, 1, 1});
    // Keeps the upper half. Vertices made on the cut at y = 50 must get the blended red of 0.5,
    // not a corner's colour.
    shape.ClipHalfPlane({0, 50}, {0, -1});
    for (const Vertex2D& v : shape.vertices()) {
        EXPECT_LE(v.position.y, 50.001f);
        EXPECT_NEAR(v.color.r, v.position.y / 100.0f, 1e-4);
    }
}

}  // namespace
}  // namespace render
