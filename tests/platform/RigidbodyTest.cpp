/*
 * Steps a small scene and checks how bodies respond to gravity, the ground, forces, pausing and
 * explosions. Each test places bodies through the fixture, sets their fields or adds forces, then
 * advances the scene and reads back position and velocity. Ground contact is on unless a test
 * clears it, which keeps the force arithmetic free of friction.
 */
#include "platform/Rigidbody.h"

#include <gtest/gtest.h>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"

using namespace platform;

namespace {

class RigidbodyTest : public ::testing::Test {
  protected:
    // Time is static state shared by the tests, so a scale or clock left by one must not reach the
    // next.
    void SetUp() override { Time::ResetForTests(); }

    Rigidbody* Body(glm::vec3 at) {
        SceneObject* o = scene.CreateObject("debris");
        o->transform().localPosition = at;
        return o->AddComponent<Rigidbody>();
    }

    Scene scene;
    // Bound from scene during construction, so it must stay declared after it.
    Physics& physics = scene.System<Physics>();
};

TEST_F(RigidbodyTest, FallingDebrisComesToRestOnTheGround) {
    Rigidbody* body = Body({0, 5, 0});
    body->gameObject().AddComponent<SphereCollider>(0.5f);
    body->velocity = {2, 0, 0};
    // Free fall from 4.5 m (the sphere's bottom) takes about 0.96 s.
    scene.Step(54);
    EXPECT_FALSE(body->grounded());
    EXPECT_LT(body->transform().position().y, 1.5f);
    scene.Step(120);
    EXPECT_TRUE(body->grounded());
    EXPECT_FLOAT_EQ(body->transform().position().y, 0.5f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
    EXPECT_NEAR(body->velocity.x, 0.0f, 1e-3f);  // friction stops the slide
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsTheyShould) {
    physics.groundPlane = false;
    const float dt = Time::kStep;
    struct Case {
        ForceMode mode;
        float expectedVelocityX;
    };
    // With force 10 and mass 2, FORCE gives 5 * dt, ACCELERATION 10 * dt, IMPULSE 5 and
    // VELOCITY_CHANGE 10. Only the first two scale with the step, and only FORCE and IMPULSE
    // divide by mass.
    for (const Case& c :
         {Case{ForceMode::FORCE, 10.0f / 2.0f * dt}, Case{ForceMode::ACCELERATION, 10.0f * dt},
          Case{ForceMode::IMPULSE, 10.0f / 2.0f}, Case{ForceMode::VELOCITY_CHANGE, 10.0f}}) {
        Rigidbody* body = Body({0, 0, 0});
        body->mass = 2.0f;
        body->useGravity = false;
        body->AddForce({10, 0, 0}, c.mode);
        scene.Step();
        EXPECT_FLOAT_EQ(body->velocity.x, c.expectedVelocityX) << static_cast<int>(c.mode);
        // A force lasts one step; nothing is added afterwards.
        scene.Step();
        EXPECT_FLOAT_EQ(body->velocity.x, c.expectedVelocityX) << static_cast<int>(c.mode);
        scene.Destroy(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, KinematicAndPausedBodiesStayPut) {
    Rigidbody* kinematic = Body({0, 3, 0});
    kinematic->isKinematic = true;
    kinematic->AddForce({0, 100, 0}, ForceMode::IMPULSE);
    Rigidbody* paused = Body({5, 3, 0});
    paused->AddForce({0, 100, 0});
    Time::timeScale = 0.0f;
    scene.Step(10);
    EXPECT_EQ(paused->transform().position(), glm::vec3(5, 3, 0));
    Time::timeScale = 1.0f;
    scene.Step();
    EXPECT_EQ(kinematic->transform().position(), glm::vec3(0, 3, 0));
    // The force waited for time to run again.
    EXPECT_GT(paused->velocity.y, 0.0f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    physics.groundPlane = false;
    Rigidbody* nearBody = Body({1, 0, 0});
    Rigidbody* farBody = Body({3, 0, 0});
    for (Rigidbody* b : {nearBody, farBody}) {
        b->useGravity = false;
        b->AddExplosionForce(10.0f, {0, 0, 0}, 2.0f, 0.0f, ForceMode::VELOCITY_CHANGE);
    }
    // The push fades linearly: at distance 1 of radius 2 it is 10 * (1 - 1/2) = 5. Distance 3 lies
    // outside the radius and gets nothing. No step is needed, as the velocity changes at once.
    EXPECT_FLOAT_EQ(nearBody->velocity.x, 5.0f);
    EXPECT_EQ(farBody->velocity, glm::vec3(0));
}

}  // namespace
