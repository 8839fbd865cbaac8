/*
 * Checks where a rectangle placed by anchors, offsets and a pivot lands on a 1080 by 1920 canvas
 * whose y axis points down. The tests build rectangles in a fresh scene and compare CanvasRect
 * with figures worked out by hand. A corner is the parent's corner plus anchor times parent size
 * plus offset; the transform's scale then acts about the pivot, its position shifts the result,
 * and both carry on to children.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"

using namespace platform;

namespace {

struct Anchoring {
    glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax, pivot;
};

UiRect* MakeRect(Scene& scene, SceneObject* parent, const Anchoring& s) {
    auto* r = scene.CreateObject("r", parent)->AddComponent<UiRect>();
    r->anchorMin = s.anchorMin;
    r->anchorMax = s.anchorMax;
    r->offsetMin = s.offsetMin;
    r->offsetMax = s.offsetMax;
    r->pivot = s.pivot;
    return r;
}

void ExpectRect(const RectF& got, const RectF& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

class UiRectTest : public ::testing::Test {
  protected:
    Scene scene;
    // Built from scene, so scene has to stay declared above it: members are initialised in
    // declaration order.
    SceneObject* canvas = [this] {
        SceneObject* o = scene.CreateObject("Canvas");
        o->AddComponent<Canvas>();
        return o;
    }();
};

TEST_F(UiRectTest, RectFromAnchorsAndOffsetsUnderTheCanvas) {
    struct Case {
        const char* what;
        Anchoring anchoring;
        RectF want;
    };
    // In the insets case the right edge is 1080 - 30 = 1050 and the bottom edge 1920 - 40 = 1880,
    // which leaves 1040 by 1860 from (10, 20).
    const Case cases[] = {
        {"full stretch", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, {0, 0, 1080, 1920}},
        {"stretch with insets",
         {{0, 0}, {1, 1}, {10, 20}, {-30, -40}, {0, 0}},
         {10, 20, 1040, 1860}},
        {"bottom strip", {{0, 1}, {1, 1}, {0, -200}, {0, 0}, {0.5f, 1}}, {0, 1720, 1080, 200}},
        {"centred point",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {0.5f, 0.5f}},
         {490, 935, 100, 50}},
        {"top-left point", {{0, 0}, {0, 0}, {100, 200}, {300, 260}, {0, 0}}, {100, 200, 200, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(MakeRect(scene, canvas, c.anchoring)->CanvasRect(), c.want);
    }
}

TEST_F(UiRectTest, AnchoredPositionAndSizeDeltaFollowThePivot) {
    UiRect* r = MakeRect(scene, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 1}});
    r->SetSizeDelta({200, 100});
    // The pivot (bottom-left) stays on the anchor, so the rectangle grows up and right.
    ExpectRect(r->CanvasRect(), {540, 860, 200, 100});
    EXPECT_EQ(r->anchoredPosition(), glm::vec2(0, 0));
    // Moves the pivot from (540, 960) to (500, 970); the top edge is then 970 - 100 = 870.
    r->SetAnchoredPosition({-40, 10});
    ExpectRect(r->CanvasRect(), {500, 870, 200, 100});
    EXPECT_EQ(r->sizeDelta(), glm::vec2(200, 100));
    EXPECT_EQ(r->anchoredPosition(), glm::vec2(-40, 10));
}

TEST_F(UiRectTest, NestedRectsLayOutInsideTheirParent) {
    UiRect* panel = MakeRect(scene, canvas, {{0, 0}, {0, 0}, {100, 100}, {500, 300}, {0.5f, 0.5f}});
    // The anchors mark out x 300 to 500 and y 100 to 300 of the canvas; insets of 10 leave 310 to
    // 490 and 110 to 290, so 180 by 180.
    UiRect* child =
        MakeRect(scene, &panel->gameObject(), {{0.5f, 0}, {1, 1}, {10, 10}, {-10, -10}, {0, 0}});
    ExpectRect(child->CanvasRect(), {310, 110, 180, 180});
    // A parent without a rectangle stands for the whole canvas.
    SceneObject* plain = scene.CreateObject("plain", &panel->gameObject());
    UiRect* underPlain = MakeRect(scene, plain, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    ExpectRect(underPlain->CanvasRect(), Canvas::FullRect());
}

TEST_F(UiRectTest, ScaleAboutThePivotAndMovesCarryToChildren) {
    UiRect* panel = MakeRect(scene, canvas, {{0, 0}, {0, 0}, {100, 100}, {300, 200}, {0.5f, 0.5f}});
    UiRect* child =
        MakeRect(scene, &panel->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}});
    panel->transform().localScale = {2, 2, 1};
    // Centre (200, 150) stays; the 200x100 panel doubles around it.
    ExpectRect(panel->CanvasRect(), {0, 50, 400, 200});
    // The layout rectangle leaves the scale out. The extra parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(panel->LayoutRect(), (RectF{100, 100, 200, 100}));
    ExpectRect(child->CanvasRect(), {0, 50, 100, 100});
    // Child scale about its own pivot (its top-left corner) and a move of the panel.
    child->transform().localScale = {0.5f, 0.5f, 1};
    panel->transform().localPosition = {10, -20, 0};
    ExpectRect(child->CanvasRect(), {10, 30, 50, 50});
    EXPECT_TRUE(child->Contains({35, 55}));
    // The child now spans x 10 to 60, so x = 5 is outside, though it was inside before the panel
    // moved.
    EXPECT_FALSE(child->Contains({5, 55}));
}

TEST_F(UiRectTest, NegativeScaleMirrorsIntoAProperRect) {
    UiRect* r = MakeRect(scene, canvas, {{0, 0}, {0, 0}, {100, 100}, {300, 200}, {0, 0}});
    r->transform().localScale = {-1, 1, 1};
    // Scaling by -1 about the left edge at x = 100 maps 100..300 to -100..100. The result must
    // start at the smaller end and keep a positive width.
    ExpectRect(r->CanvasRect(), {-100, 100, 200, 100});
}

}  // namespace
