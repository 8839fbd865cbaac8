/*
 * Checks two things done to a built mesh before it is painted: cutting away what lies below a
 * height, and working the light into the colours beforehand. The first is measured by the bounds
 * of what remains, the second by painting a lit and a baked copy alike and comparing the colours.
 */
#include "render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Camera3D.h"

#include "MeshMeasure.h"

namespace render {
namespace {

const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

TEST(MeshBuilderTest, ClippingAtTheGroundCutsSinkingBodies) {
    const struct {
        float y;
        float top;
        bool empty;
    } cases[] = {{0.0f, 1.0f, false}, {-0.5f, 0.5f, false}, {-2.0f, 0.0f, true}};
    for (const auto& c : cases) {
        MeshBuilder shape;
        // Raised by half its height, so the box stands on c.y: at -0.5 it reaches from -0.5 to
        // 0.5, and at -2 it lies wholly under the ground and nothing may remain.
        shape.Box(glm::translate(glm::mat4(1.0f), {0, c.y + 0.5f, 0}), GREY);
        shape.ClipBelow(0.0f);
        ASSERT_EQ(shape.empty(), c.empty) << c.y;
        if (c.empty) continue;
        Bounds b = Measure(shape);
        EXPECT_NEAR(b.lo.y, 0.0f, 1e-5) << c.y;
        EXPECT_NEAR(b.hi.y, c.top, 1e-5) << c.y;
    }
}

TEST(MeshBuilderTest, BakedLightMatchesThePainters) {
    const glm::vec3 light{0.35f, -1.0f, 0.45f};
    MeshBuilder shape;
    shape.Box(glm::rotate(glm::mat4(1.0f), 0.6f, glm::vec3(0, 1, 0)), GREY);
    MeshBuilder baked = shape;
    baked.BakeLight(light, 0.55f);

    auto resolve = [&light](const MeshBuilder& b) {
        MeshPainter painter;
        painter.SetCamera(Camera3D::LookAt({2, 3, -4}, {0, 0, 0}), {0, 0, 100, 100});
        painter.SetLight(light, 0.55f);
        b.AddTo(painter);
        return painter.Resolve();
    };
    auto lit = resolve(shape);
    auto pre = resolve(baked);
    ASSERT_EQ(lit.size(), pre.size());
    ASSERT_FALSE(lit.empty());
    // Compared index by index, which works because both meshes are resolved under the same camera.
    for (std::size_t i = 0; i < lit.size(); ++i) {
        EXPECT_NEAR(lit[i].vertices[0].color.r, pre[i].vertices[0].color.r, 1e-5);
    }
    // Baked triangles must be marked unlit, or the painter would apply the light a second time.
    for (const MeshBuilder::Triangle& t : baked.triangles()) EXPECT_FALSE(t.style.lit);
}

}  // namespace
}  // namespace render
