/*
 * Checks that a scrolling background shifts the texture rectangle of its image by speed times game
 * time. The fixture puts the image and the movement on one object, and the tests step the scene
 * and read the rectangle back.
 */
#include "ui/BackgroundMovement.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using namespace game;

namespace {

class BackgroundMovementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        platform::SceneObject* o = scene.CreateObject("Background");
        pattern = o->AddComponent<platform::RawImage>();
        pattern->uvRect = {0.0f, 0.0f, 3.0f, 5.0f};
        movement = o->AddComponent<BackgroundMovement>();
        movement->patternImage = pattern;
        // The x speed keeps its default, which the expected values below put at 0.1 per second.
        movement->ySpeed = -0.3f;
    }
    void TearDown() override { platform::Time::ResetForTests(); }
    platform::Scene scene;
    platform::RawImage* pattern = nullptr;
    BackgroundMovement* movement = nullptr;
};

TEST_F(BackgroundMovementTest, TextureRectangleDriftsBySpeedTimesGameTimeAndKeepsItsSize) {
    scene.Step(60);  // the first frame starts it and moves it too
    EXPECT_NEAR(pattern->uvRect.x, 0.1f, 1e-4f);
    EXPECT_NEAR(pattern->uvRect.y, -0.3f, 1e-4f);
    EXPECT_EQ(pattern->uvRect.w, 3.0f);
    EXPECT_EQ(pattern->uvRect.h, 5.0f);

    // With time stopped, another 60 frames must add nothing to the offset.
    platform::Time::timeScale = 0.0f;
    scene.Step(60);
    EXPECT_NEAR(pattern->uvRect.x, 0.1f, 1e-4f);
}

TEST_F(BackgroundMovementTest, OffsetsGrowWithoutBound) {
    // 1800 frames are 30 seconds, and 30 * 0.1 gives 3.0. The offset is not wrapped into 0..1, and
    // the tolerance is wider because many small float additions pile up.
    scene.Step(60 * 30);
    EXPECT_NEAR(movement->GetX(), 3.0f, 1e-3f);
    EXPECT_NEAR(pattern->uvRect.x, 3.0f, 1e-3f);
}

}  // namespace
