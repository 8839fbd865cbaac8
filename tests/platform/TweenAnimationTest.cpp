/*
 * Steps a scene to check TweenAnimation, a component that plays a scale or fade tween on its own
 * object. A second is 60 steps, so 30 steps cover a 0.5 s tween. Time is static, so the fixture
 * resets it before and after each test to keep one test's clock out of the next.
 */
#include "platform/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/SkinnedMesh.h"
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
    // 15 steps are 0.25 s, half the duration, so the linear scale stands midway between 0.5 and 1,
    // at 0.75.
    scene.Step(15);
    EXPECT_NEAR(o->transform().localScale.x, 0.75f, 1e-3f);
    pop->Restart();
    // The starting scale is back at once, before another step; 0.75 is not taken as a new start.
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
    // The 30 steps have only used up the 0.5 s delay, so the fade has not yet changed anything.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    scene.Step(31);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    fade->Restart();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Restart puts back only what the fade drives, so a position set after the component was added
    // survives.
    EXPECT_EQ(o->transform().localPosition, glm::vec3(0, 7, 0));
}

TEST_F(TweenAnimationTest, OneThatPlaysOnStartRunsByItselfAndFadesAMeshTint) {
    SceneObject* o = scene.CreateObject("Flash");
    auto* mesh = o->AddComponent<SkinnedMesh>();
    mesh->color = {1.0f, 0.9f, 0.5f, 0.8f};
    auto* fade = o->AddComponent<TweenAnimation>();
    fade->kind = TweenAnimation::Kind::FADE;
    fade->endValue = glm::vec3(0.0f);
    fade->duration = 0.5f;
    fade->ease = Ease::LINEAR;
    fade->playOnStart = true;
    // It starts on the first frame, and that frame already plays.
    scene.Step(15);
    // Half of the fade takes alpha from 0.8 to 0.4. One step changes it by 0.8 / 30, about 0.027,
    // so a start one frame late would miss the tolerance.
    EXPECT_NEAR(mesh->color.w, 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(mesh->color.x, 1.0f);
    scene.Step(30);
    EXPECT_FLOAT_EQ(mesh->color.w, 0.0f);

    // Without the flag nothing plays until asked.
    SceneObject* idle = scene.CreateObject("Idle");
    idle->transform().localScale = glm::vec3(0.5f);
    auto* pop = idle->AddComponent<TweenAnimation>();
    scene.Step(30);
    EXPECT_FALSE(pop->IsPlaying());
    EXPECT_FLOAT_EQ(idle->transform().localScale.x, 0.5f);
}

}  // namespace
