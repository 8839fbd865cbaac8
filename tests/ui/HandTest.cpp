#include "ui/Hand.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/UiRect.h"

using namespace game;

namespace {

class HandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        scene.System<platform::TweenManager>();
        platform::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        hand = scene.CreateObject("PointerHand", canvas)->AddComponent<Hand>();
        picture = scene.CreateObject("Picture", canvas);
        picture->AddComponent<platform::UiRect>();
        hand->handTransform = picture;
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    void Press(glm::vec2 at) {
        scene.input().QueuePointerDown(at);
        scene.input().QueuePointerUp(at);
        scene.Step();
    }
    void Key() {
        scene.input().QueueKeyDown(platform::Key::H);
        scene.Step();
    }
    glm::vec2 Position() {
        return {picture->transform().localPosition.x, picture->transform().localPosition.y};
    }

    platform::Scene scene;
    Hand* hand = nullptr;
    platform::SceneObject* picture = nullptr;
};

TEST_F(HandTest, StartsHiddenAndTheKeyHShowsAndHidesIt) {
    EXPECT_FALSE(picture->activeSelf());
    Key();
    EXPECT_TRUE(picture->activeSelf());
    Key();
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(HandTest, EveryPressPulsesItAlsoWhileTheGameIsPaused) {
    Key();
    platform::Time::timeScale = 0.0f;
    Press({300, 400});
    scene.Step(5);  // 0.1 s in: at the bottom of the pulse
    EXPECT_NEAR(picture->transform().localScale.x, Hand::kPressedScale, 0.02f);
    // A second press starts over from full size instead of going on from the bottom.
    Press({300, 400});
    EXPECT_GT(picture->transform().localScale.x, 0.95f);
    scene.Step(14);
    EXPECT_FLOAT_EQ(picture->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(picture->transform().localScale.y, 1.0f);
}

TEST_F(HandTest, ItClosesOnThePointerByAShareOfTheWayEachFrame) {
    scene.input().QueuePointerMove({600, 1200});
    scene.Step();
    // speed 3 over a 1/60 s frame: a twentieth of the way, paused or not.
    EXPECT_NEAR(Position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 60.0f, 1e-3f);
    platform::Time::timeScale = 0.0f;
    scene.Step(600);
    EXPECT_NEAR(Position().x, 600.0f, 0.01f);
    EXPECT_NEAR(Position().y, 1200.0f, 0.01f);

    hand->speed = 1000.0f;  // more than the whole way in a frame: it lands on the pointer
    scene.input().QueuePointerMove({100, 50});
    scene.Step();
    EXPECT_FLOAT_EQ(Position().x, 100.0f);
    EXPECT_FLOAT_EQ(Position().y, 50.0f);
}

}  // namespace
