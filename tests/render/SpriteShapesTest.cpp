/*
 * Checks the vertex shapes drawn for sprite names: that they stay near their rectangle, take the
 * image's colour correctly and scroll as a pattern. The tests build shapes without a renderer and
 * inspect positions and colours directly. Build adds to a shape passed in by the caller, so each
 * variant being compared gets a shape of its own.
 */
#include "render/SpriteShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

namespace render {
namespace {

const Color WHITE{1, 1, 1, 1};

// The limits start inside out so that the first vertex sets both. An empty shape would give a
// negative size, so callers first assert that there are vertices.
RectF Bounds(const Shape2D& shape) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : shape.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST(SpriteShapesTest, EveryPictureDrawsInsideItsRectangle) {
    const RectF rect{10, 20, 200, 120};
    for (std::string key : {"",
                            "panel",
                            "rounded",
                            "circle",
                            "button",
                            "gem",
                            "coin",
                            "energy",
                            "lock",
                            "arrow",
                            "hand",
                            "star",
                            "heart",
                            "sword",
                            "bow",
                            "icon_skeleton",
                            "icon_blackknight",
                            "ability_evilmage",
                            "tab_battle",
                            "tab_cards",
                            "tab_merge",
                            "tab_shop",
                            "tab_upgrades",
                            "chest",
                            "boot",
                            "frame",
                            "unknown-sprite"}) {
        Shape2D shape;
        SpriteShapes::Build(key, rect, WHITE, 0.5f, shape);
        // This must hold for "unknown-sprite" too: a name that Known rejects still draws
        // something.
        ASSERT_FALSE(shape.empty()) << key;
        RectF b = Bounds(shape);
        // Icons keep their shape in the centred square (with a hair of outline to spare).
        RectF allowed = rect.Inset(-0.06f * rect.h);
        EXPECT_GE(b.x, allowed.x) << key;
        EXPECT_GE(b.y, allowed.y) << key;
        EXPECT_LE(b.x + b.w, allowed.x + allowed.w) << key;
        EXPECT_LE(b.y + b.h, allowed.y + allowed.h) << key;
    }
    EXPECT_FALSE(SpriteShapes::Known("unknown-sprite"));
    EXPECT_TRUE(SpriteShapes::Known("ability_naga"));
}

TEST(SpriteShapesTest, TintedBoxesTakeTheColourAndIconsTakeItsHue) {
    const Color teal{0.1f, 0.6f, 0.6f, 1.0f};
    Shape2D box;
    SpriteShapes::Build("rounded", {0, 0, 100, 100}, teal, 0.5f, box);
    // A box takes the tint exactly, so whole colours can be compared.
    for (const Vertex2D& v : box.vertices()) EXPECT_EQ(v.color, teal);

    Shape2D ownColours, reHued;
    SpriteShapes::Build("coin", {0, 0, 100, 100}, WHITE, 0.5f, ownColours);
    SpriteShapes::Build("coin", {0, 0, 100, 100}, teal, 0.5f, reHued);
    // The coin has colours of its own, so only the balance of its first vertex is compared: more
    // red than blue under white, the reverse under teal.
    EXPECT_GT(ownColours.vertices()[0].color.r, ownColours.vertices()[0].color.b);
    EXPECT_LT(reHued.vertices()[0].color.r, reHued.vertices()[0].color.b);
}

TEST(SpriteShapesTest, AGreyImageDimsAMenuIconWithoutChangingItsShape) {
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (const char* key : {"tab_battle", "tab_merge", "chest"}) {
        Shape2D lit, dimmed;
        SpriteShapes::Build(key, {0, 0, 100, 100}, WHITE, 0.5f, lit);
        SpriteShapes::Build(key, {0, 0, 100, 100}, grey, 0.5f, dimmed);
        // The loop indexes both lists together, so equal lengths must be established first.
        ASSERT_EQ(lit.vertices().size(), dimmed.vertices().size()) << key;
        for (std::size_t i = 0; i < lit.vertices().size(); ++i) {
            const Vertex2D& a = lit.vertices()[i];
            const Vertex2D& b = dimmed.vertices()[i];
            ASSERT_EQ(a.position, b.position) << key;
            // Grey halves the colour channels and leaves alpha alone, so a dimmed icon is darker
            // but no more transparent.
            ASSERT_NEAR(b.color.r, a.color.r * 0.5f, 1e-5f) << key;
            ASSERT_NEAR(b.color.a, a.color.a, 1e-5f) << key;
        }
    }
}

TEST(SpriteShapesTest, PatternScrollsWithItsTextureWindow) {
    const RectF rect{0, 0, 400, 400};
    Shape2D still, moved;
    SpriteShapes::BuildPattern("checker", rect, {0, 0, 1, 1}, WHITE, still);
    // The window's x is a fraction of its texture: 0.125 * 400 = 50 pixels of shift.
    SpriteShapes::BuildPattern("checker", rect, {0.125f, 0, 1, 1}, WHITE, moved);
    ASSERT_FALSE(still.empty());
    EXPECT_EQ(Bounds(still).x, 0.0f);
    // Cells are 100 pixels; half a cell of shift moves every square edge by 50.
    auto offGrid = [](const Shape2D& shape) {
        int count = 0;
        for (const Vertex2D& v : shape.vertices()) {
            // A vertex at x = 200 leaves 0 and is on the grid; one at 150 leaves 50 and is
            // counted.
            if (std::fmod(v.position.x, 100.0f) > 1.0f) ++count;
        }
        return count;
    };
    EXPECT_EQ(offGrid(still), 0);
    // Squares cut off at the rectangle's sides can have vertices at 0 or 400, which are still on
    // the grid, so the test asks for some shifted vertices, not all.
    EXPECT_GT(offGrid(moved), 0);
    // Shifted squares must still be cut to the rectangle and not spill over its sides.
    EXPECT_GE(Bounds(moved).x, 0.0f);
    EXPECT_LE(Bounds(moved).x + Bounds(moved).w, 400.0f);
}

}  // namespace
}  // namespace render
