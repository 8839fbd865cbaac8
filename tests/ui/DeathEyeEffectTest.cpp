/*
 * Steps a real scene to check that the effect throws its eyes off and later destroys its own
 * object. A frame lasts 1/60 s, so two seconds end at frame 120: the tests see the object alive
 * after 120 or 119 frames and gone after 123 or 122. Time is static state shared between tests,
 * which is why it is reset on both sides of each one.
 */
#include "ui/DeathEyeEffect.h"

#include <gtest/gtest.h>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace game;

namespace {

class DeathEyeEffectTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Time::ResetForTests(); }
    void TearDown() override { platform::Time::ResetForTests(); }
    platform::Scene scene{nullptr, 7};
};

TEST_F(DeathEyeEffectTest, EyesFlyOffUpwardsAndTheEffectGoesAfterTwoSeconds) {
    scene.System<platform::Physics>();
    platform::SceneObject* effect = scene.CreateObject("Eyes");
    auto* eyes = effect->AddComponent<DeathEyeEffect>();
    eyes->power = 300.0f;
    for (int i = 0; i < 2; ++i) {
        auto* body = scene.CreateObject("Eye", effect)->AddComponent<platform::Rigidbody>();
        // Without gravity the velocity read below comes from the effect's push alone; a fall could
        // drag y below zero.
        body->useGravity = false;
        eyes->eyesRb.emplace_back(body);
    }
    // The handle turns false once the object is destroyed, when the raw pointer may no longer be
    // used.
    platform::Ref<platform::SceneObject> handle(effect);
    scene.Step(2);
    for (const auto& eye : eyes->eyesRb) {
        EXPECT_GE(eye->velocity.y, 0.0f);
        EXPECT_GT(glm::length(eye->velocity), 0.0f);
    }
    EXPECT_NE(eyes->eyesRb[0]->velocity, eyes->eyesRb[1]->velocity);
    scene.Step(118);
    EXPECT_TRUE(handle);
    scene.Step(3);
    EXPECT_FALSE(handle);
}

TEST_F(DeathEyeEffectTest, WithoutEyesTheObjectStillGoesAfterTwoSeconds) {
    platform::SceneObject* effect = scene.CreateObject("Eyes");
    effect->AddComponent<DeathEyeEffect>();
    platform::Ref<platform::SceneObject> handle(effect);
    scene.Step(119);
    EXPECT_TRUE(handle);
    scene.Step(3);
    EXPECT_FALSE(handle);
}

}  // namespace
