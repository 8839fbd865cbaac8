/*
 * Checks the projection between world and screen and the choice of the main camera. Make places a
 * camera with a given position, target and tag in the fixture's scene, and the tests project
 * points through it onto a fixed portrait screen. Screen y grows downwards, and z is the distance
 * ahead of the camera.
 */
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace platform;

namespace {

constexpr glm::vec2 kScreen(1080, 1920);

class CameraTest : public ::testing::Test {
  protected:
    Camera* Make(glm::vec3 at, glm::vec3 lookAt, const std::string& tag = "MainCamera") {
        SceneObject* o = scene.CreateObject("camera");
        o->tag = tag;
        // The position is set before LookAt, because the direction to the target depends on it.
        o->transform().localPosition = at;
        o->transform().LookAt(lookAt);
        return o->AddComponent<Camera>();
    }
    Scene scene;
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
    Camera* cam = Make({0, 10, -10}, {0, 0, 5});
    glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.0f;
    glm::vec3 p = cam->WorldToScreenPoint(ahead, kScreen);
    EXPECT_NEAR(p.x, 540.0f, 1e-2f);
    EXPECT_NEAR(p.y, 960.0f, 1e-2f);
    EXPECT_NEAR(p.z, 7.0f, 1e-4f);
}

// At distance 5 the top edge is tan(30°) × 5, about 2.89 units up, which fixes the vertical field
// of view at 60°.
TEST_F(CameraTest, RightIsRightAndUpIsTowardsTheTop) {
    Camera* cam = Make({0, 0, 0}, {0, 0, 1});
    glm::vec3 p = cam->WorldToScreenPoint({1, 1, 5}, kScreen);
    EXPECT_GT(p.x, 540.0f);
    EXPECT_LT(p.y, 960.0f);
    // Vertical field of view: the top edge is tan(30°) × distance up.
    glm::vec3 top = cam->WorldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 5.0f, 5}, kScreen);
    EXPECT_NEAR(top.y, 0.0f, 1e-2f);
}

// An off-centre pixel is used so that a swapped or mirrored axis would show. Each point along the
// ray should project back to that pixel, so the 25 is arbitrary.
TEST_F(CameraTest, ScreenPointToRayRetracesTheProjection) {
    Camera* cam = Make({3, 8, -6}, {0, 0, 10});
    const glm::vec2 pixel(200, 1500);
    Camera::Ray ray = cam->ScreenPointToRay(pixel, kScreen);
    glm::vec3 p = cam->WorldToScreenPoint(ray.origin + ray.direction * 25.0f, kScreen);
    EXPECT_NEAR(p.x, pixel.x, 0.05f);
    EXPECT_NEAR(p.y, pixel.y, 0.05f);
}

// The untagged camera and the inactive one are passed over, and of the two left the earlier wins.
// Disabling the component or deactivating its object each takes a camera out of the choice.
TEST_F(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    Make({0, 0, 0}, {0, 0, 1}, "Untagged");
    Camera* off = Make({0, 0, 0}, {0, 0, 1});
    Camera* main = Make({0, 0, 0}, {0, 0, 1});
    Make({0, 0, 0}, {0, 0, 1});
    off->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), main);
    main->SetEnabled(false);
    off->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(scene), off);
}

}  // namespace
