/*
 * Checks the rotation LookAtCam gives an object from the line between the camera and that object,
 * with a switch for each axis of that direction. The fixture puts the camera at (0, 10, -10); a
 * test places the bar, steps the scene and reads the rotation back.
 */
#include "ui/LookAtCam.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Scene.h"

using namespace game;

namespace {

class LookAtCamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SceneObject* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<platform::Camera>();
        cam->transform().localPosition = {0, 10, -10};
        bar = scene.CreateObject("HealthBar");
        look = bar->AddComponent<LookAtCam>();
    }
    platform::Scene scene;
    platform::SceneObject* bar = nullptr;
    LookAtCam* look = nullptr;
};

TEST_F(LookAtCamTest, DefaultsOnlyTiltAboutXAlongTheLineFromTheCamera) {
    bar->transform().localPosition = {5, 0, 0};
    scene.Step(2);
    glm::vec3 forward = bar->transform().forward();
    // From the camera to the bar is (5, -10, 10). The x part is dropped by default, leaving (0,
    // -10, 10), or about (0, -0.71, 0.71) at unit length.
    glm::vec3 expected = glm::normalize(glm::vec3(0, -10, 10));
    EXPECT_NEAR(forward.x, expected.x, 1e-5f);
    EXPECT_NEAR(forward.y, expected.y, 1e-5f);
    EXPECT_NEAR(forward.z, expected.z, 1e-5f);
    EXPECT_NEAR(bar->transform().right().x, 1.0f, 1e-5f);
}

TEST_F(LookAtCamTest, ZeroDirectionGivesTheIdentityRotation) {
    struct Case {
        glm::vec3 position;
        bool x, y, z;
    } cases[] = {{{0, 10, -10}, false, true, true},  // sitting on the camera
                 {{3, 0, 4}, false, false, false}};  // every axis switched off
    for (const Case& c : cases) {
        bar->transform().localPosition = c.position;
        // Starts from a turned bar, so the identity has to be written by the component and cannot
        // be left over from before.
        bar->transform().localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
        look->lookAtX = c.x;
        look->lookAtY = c.y;
        look->lookAtZ = c.z;
        scene.Step(2);
        glm::quat q = bar->transform().rotation();
        // q and -q are the same rotation, so w may be 1 or -1.
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f);
    }
}

// A direction parallel to the up axis makes their cross product zero, and normalising that would
// give NaN. The input has length 2, so it need not be a unit vector either.
TEST_F(LookAtCamTest, LookRotationStraightUpStillGivesAProperRotation) {
    glm::quat q = LookAtCam::LookRotation({0, 2, 0});
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

}  // namespace
