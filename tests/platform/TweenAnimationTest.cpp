#include "platform/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

using namespace platform;

namespace {

class TweenAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::ResetForTests();
        scene.System<TweenManager>();
    }
    void TearDown() override { Time::ResetForTests(); }
    Scene scene;
};

TEST_F(TweenAnimationTest, RestartPlaysFromTheStartingPoseEveryTime) {
    SceneObject* o = scene.CreateObject("Pop");
    o->transform().localScale = glm::vec3(0.5f);
    auto* pop = o->AddComponent<TweenAnimation>();
    pop->endValue = glm::vec3(1.0f);
    pop->duration = 0.5f;
    pop->ease = Ease::LINEAR;
    pop->Restart();
    scene.Step(15);
    EXPECT_NEAR(o->transform().localScale.x, 0.75f, 1e-3f);
    pop->Restart();
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 0.5f);
    scene.Step(30);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.0f);
    EXPECT_FALSE(pop->IsPlaying());
}

TEST_F(TweenAnimationTest, FadeDrivesTheCanvasGroupAndLeavesThePoseAlone) {
    SceneObject* o = scene.CreateObject("Fade");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fade = o->AddComponent<TweenAnimation>();
    fade->kind = TweenAnimation::Kind::FADE;
    fade->endValue = glm::vec3(0.0f);
    fade->duration = 0.5f;
    fade->delay = 0.5f;
    o->transform().localPosition = {0, 7, 0};  // moved after creation by someone else
    fade->Restart();
    scene.Step(30);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    scene.Step(31);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    fade->Restart();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(o->transform().localPosition, glm::vec3(0, 7, 0));
}

}  // namespace
