#include "platform/SliderDrag.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

#include "UiWidget.h"

using namespace platform;

namespace {

// A slider from x 100 to 500 (y 100 to 140) on a canvas, set by the pointer.
class SliderDragTest : public ::testing::Test {
  protected:
    SliderDragTest() {
        scene.System<UiSystem>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        sliderObject = Widget("Volume", canvas, {100, 100, 400, 40});
        slider = sliderObject->AddComponent<Slider>();
        slider->SetValue(0.5f);
        drag = sliderObject->AddComponent<SliderDrag>();
    }

    SceneObject* Widget(const char* name, SceneObject* parent, RectF r) {
        return testing_support::UiWidget(scene, name, parent, r);
    }
    void Down(glm::vec2 p) {
        scene.input().QueuePointerDown(p);
        scene.Step();
    }
    void Move(glm::vec2 p) {
        scene.input().QueuePointerMove(p);
        scene.Step();
    }
    void Up(glm::vec2 p) {
        scene.input().QueuePointerUp(p);
        scene.Step();
    }
    void Tap(glm::vec2 p) {
        scene.input().QueuePointerDown(p);
        scene.input().QueuePointerUp(p);
        scene.Step();
    }

    Scene scene;
    SceneObject* canvas = nullptr;
    SceneObject* sliderObject = nullptr;
    Slider* slider = nullptr;
    SliderDrag* drag = nullptr;
};

TEST_F(SliderDragTest, ATapSetsTheValueWhereItLandsClampedToTheEnds) {
    struct Case {
        float x;
        float value;
    };
    // The handle may stand a little past the ends; a press there means the end.
    const Case cases[] = {{200, 0.25f}, {100, 0.0f}, {500, 1.0f}, {400, 0.75f}};
    for (const Case& c : cases) {
        Tap({c.x, 120});
        EXPECT_NEAR(slider->value(), c.value, 1e-5f) << c.x;
        EXPECT_FALSE(drag->dragging());
    }
}

TEST_F(SliderDragTest, ThePressedValueFollowsThePointerUntilItIsReleased) {
    Down({200, 120});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    EXPECT_TRUE(drag->dragging());
    // Off the bar, even far off it: the value follows along its axis only, clamped.
    Move({400, 300});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    Move({900, 120});
    EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
    Up({300, 120});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);
    EXPECT_FALSE(drag->dragging());
    Move({100, 120});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);
}

TEST_F(SliderDragTest, APressThatDoesNotLandOnTheSliderChangesNothing) {
    // Beside it; then a drag that starts beside it and moves over it.
    Tap({600, 120});
    Down({50, 120});
    Move({300, 120});
    Up({300, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    // A panel over it takes the press.
    SceneObject* cover = Widget("Cover", canvas, {0, 0, 1000, 1000});
    Tap({200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    cover->SetActive(false);

    // A group that switches the controls off.
    auto* group = sliderObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    group->interactable = true;
    Tap({200, 120});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
}

TEST_F(SliderDragTest, APressOnAChildOfTheSliderCountsAndReversedBarsReadFromTheirFarEnd) {
    // A handle taller than the bar, from x 290 to 310: its top pokes out above the bar.
    Widget("Handle", sliderObject, {190, -5, 20, 50});
    slider->SetValue(0.1f);
    slider->SetDirection(Slider::Direction::RIGHT_TO_LEFT);
    Tap({300, 97});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);
    Tap({200, 120});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    slider->SetDirection(Slider::Direction::BOTTOM_TO_TOP);
    Tap({450, 130});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
}

}  // namespace
