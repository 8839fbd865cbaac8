/*
 * Drives a Slider on a bare scene object, with no canvas or pointer, and checks that its value,
 * range, listeners and the anchors of its fill and handle stay in step. Listen appends each
 * notified value to heard, so a test can compare the whole order of notifications at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Scene.h"
#include "platform/Slider.h"

using namespace platform;

namespace {

void ExpectVec(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
}

class SliderTest : public ::testing::Test {
  protected:
    Scene scene;
    Slider* slider = scene.CreateObject("slider")->AddComponent<Slider>();
    std::vector<float> heard;
    void Listen() {
        slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    slider->SetMaxValue(10.0f);
    struct Case {
        float in, want;
    };
    const Case cases[] = {
        {5.0f, 5.0f}, {-3.0f, 0.0f}, {12.0f, 10.0f}, {10.0f, 10.0f}, {std::nanf(""), 0.0f}};
    // The cases share one slider, so each result also replaces the value left by the case before;
    // NaN comes out as the minimum, 0.
    for (const Case& c : cases) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << c.in;
    }
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    // Turning whole numbers on rounds the value already held: 2.5 becomes 3.
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(SliderTest, NotifiesOnlyRealChangesIncludingRangeShrink) {
    Listen();
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7.0f);      // clamps to 1
    slider->SetMaxValue(0.25f);  // pulls the value down with it
    slider->SetValueWithoutNotify(0.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.25f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    auto* fill = scene.CreateObject("fill", &slider->gameObject())->AddComponent<UiRect>();
    auto* handle = scene.CreateObject("handle", &slider->gameObject())->AddComponent<UiRect>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10.0f);
    slider->SetValue(4.0f);
    ExpectVec(fill->anchorMin, {0, 0});
    ExpectVec(fill->anchorMax, {0.4f, 1});
    ExpectVec(handle->anchorMin, {0.4f, 0});
    ExpectVec(handle->anchorMax, {0.4f, 1});
    slider->SetDirection(Slider::Direction::BOTTOM_TO_TOP);
    // Anchor y grows downwards, so a bar filled to 0.4 from the bottom spans 1 - 0.4 = 0.6 to 1.
    ExpectVec(fill->anchorMin, {0, 0.6f});
    ExpectVec(fill->anchorMax, {1, 1});
}

}  // namespace
