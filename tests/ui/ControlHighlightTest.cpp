/*
 * Places a highlight over a control and checks the three things it keeps up to date as frames
 * pass: four dark bands that leave a hole, pictures attached to points of the control, and a group
 * that fades when the control is hidden. The fixture builds a control of known size and a layer
 * with plain boxes, which the highlight then moves and resizes. Changes to the control take effect
 * at the next step, so the tests step before they measure. Coordinates are canvas units with y
 * growing downwards.
 */
#include "ui/ControlHighlight.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scene/UiBuilder.h"

using namespace game;

namespace {

class ControlHighlightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        platform::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        // A 200 x 100 control whose top-left corner is at (100, 300).
        control = UiBuilder::Rect(canvas, "Control", Anchors::At(0, 0, {200, 350}, {200, 100}));
        platform::SceneObject* layer = UiBuilder::Rect(canvas, "Layer", Anchors::Fill());
        highlight = layer->AddComponent<ControlHighlight>();
        highlight->group = layer->AddComponent<platform::CanvasGroup>();
        platform::Ref<platform::SceneObject> target = control;
        // The highlight asks for its control through a function. The lambda holds its own copy of
        // the reference, so it does not depend on this local variable.
        highlight->target = [target] { return target.Get(); };
        highlight->holePadding = 10;
        // The size given here does not matter, because the highlight stretches the bands around
        // the hole.
        for (int i = 0; i < 4; ++i) highlight->maskBands[i] = Box(layer, {10, 10});
        hand = Box(layer, {100, 100});
        // A pivot y of 0 is the top edge, so the hand hangs below its point; the caption's pivot y
        // of 1 makes it stand above its point.
        hand->pivot = {0.5f, 0.0f};
        caption = Box(layer, {600, 200});
        caption->pivot = {0.5f, 1.0f};
        // The point is a fraction of the control's size, followed by an offset. {0.5, 1} is the
        // middle of the bottom edge, (200, 400); {0, 0} with -120 puts the caption's point at
        // (100, 180). The last value is set for the hand, which bobs.
        highlight->attachments = {{hand, {0.5f, 1.0f}, {0, 0}, true},
                                  {caption, {0.0f, 0.0f}, {0, -120}, false}};
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    platform::UiRect* Box(platform::SceneObject* parent, glm::vec2 size) {
        return UiBuilder::Rect(parent, "Part", Anchors::At(0, 0, {0, 0}, size))
            ->GetComponent<platform::UiRect>();
    }
    // Takes the four edges and not a size, so neighbouring bands can be compared by the edge they
    // share.
    static void ExpectRect(const platform::RectF& r, float x, float y, float xMax, float yMax) {
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, y);
        EXPECT_FLOAT_EQ(r.xMax(), xMax);
        EXPECT_FLOAT_EQ(r.yMax(), yMax);
    }

    platform::Scene scene;
    platform::SceneObject* control = nullptr;
    ControlHighlight* highlight = nullptr;
    platform::UiRect* hand = nullptr;
    platform::UiRect* caption = nullptr;
};

TEST_F(ControlHighlightTest, TheDimLeavesAHoleOverTheControlWhereverItGoes) {
    // The hole is the control grown by the padding: (90, 290) to (310, 410).
    ExpectRect(highlight->maskBands[0]->CanvasRect(), -600, -600, 1680, 290);
    // The bands reach 600 units past the 1080 x 1920 canvas on each side, so the dim also covers a
    // screen of another shape.
    ExpectRect(highlight->maskBands[1]->CanvasRect(), -600, 410, 1680, 2520);
    // The side bands are just as high as the hole. They meet the upper and lower bands without
    // overlapping, so no strip is dimmed twice.
    ExpectRect(highlight->maskBands[2]->CanvasRect(), -600, 290, 90, 410);
    ExpectRect(highlight->maskBands[3]->CanvasRect(), 310, 290, 1680, 410);

    // Centred at (500, 900), the control starts at x 400 and spans y 850 to 950. With 10 of
    // padding the left band ends at 390 and runs from 840 to 960.
    control->GetComponent<platform::UiRect>()->SetAnchoredPosition({500, 900});
    scene.Step();
    ExpectRect(highlight->maskBands[2]->CanvasRect(), -600, 840, 390, 960);
}

TEST_F(ControlHighlightTest, PicturesSitAtTheirPointOfTheControlAndStayOnTheCanvas) {
    // The hand's pivot on the middle of the control's bottom edge, bobbing off it and back.
    const platform::RectF start = hand->CanvasRect();
    EXPECT_FLOAT_EQ(start.center().x, 200.0f);
    EXPECT_NEAR(start.y, 400.0f, 1.0f);
    // Also while the game is paused: the bob runs on real time.
    platform::Time::timeScale = 0.0f;
    scene.Step(27);  // half a bob
    EXPECT_NEAR(hand->CanvasRect().y - 400.0f, highlight->bob.y, 1.0f);

    // The caption would stick out past the left and top edges; it is pushed in.
    const platform::RectF box = caption->CanvasRect();
    // Unmoved, the 600 x 200 caption would span x -200 to 400 and y -20 to 180. It is shifted
    // until a margin of 24 is left on both sides.
    EXPECT_FLOAT_EQ(box.x, 24.0f);
    EXPECT_FLOAT_EQ(box.y, 24.0f);
}

TEST_F(ControlHighlightTest, WhileTheControlIsNotShownEverythingFadesAndTakesNoTaps) {
    EXPECT_FLOAT_EQ(highlight->group->alpha, 1.0f);
    control->SetActive(false);
    scene.Step();
    // The bands and pictures are children of the layer with this group, so one alpha hides them
    // together. The layer stays active, which lets the highlight return when the control does.
    EXPECT_FLOAT_EQ(highlight->group->alpha, 0.0f);
    EXPECT_FALSE(highlight->group->interactable);
    EXPECT_FALSE(highlight->group->blocksRaycasts);
    control->SetActive(true);
    scene.Step();
    EXPECT_FLOAT_EQ(highlight->group->alpha, 1.0f);
    EXPECT_TRUE(highlight->group->interactable);
}

}  // namespace
