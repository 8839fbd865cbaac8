/*
 * Steps a Scene to follow a ParticleSystem from Play() until its particles are gone. The helper
 * makes effects that emit for 0.5 s with particles that live 0.5 s, so one play is over after
 * about 1 s, or 60 steps. Against that span the tests check one-shot and looping play, reuse,
 * stopping and paused time.
 */
#include "platform/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using namespace platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Time is static state shared by the tests, and one below sets its scale to 0, so it is reset
    // before each.
    void SetUp() override { Time::ResetForTests(); }

    ParticleSystem* Effect(glm::vec3 at = glm::vec3(0)) {
        SceneObject* o = scene.CreateObject("effect");
        o->transform().localPosition = at;
        auto* p = o->AddComponent<ParticleSystem>();
        p->duration = 0.5f;
        p->startLifetime = 0.5f;
        p->emissionCount = 8;
        return p;
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem* p = Effect();
    scene.Step();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), 8u);
    scene.Step(40);  // 0.67 s: emission over, the last particles still falling
    EXPECT_FALSE(p->isEmitting());
    // 70 steps in all make about 1.17 s, past the 1 s by which the last particle has died.
    scene.Step(30);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->particles().empty());
}

// An effect of a pool is played, dies out and is played again, many times a battle.
TEST_F(ParticleSystemTest, AnEffectThatDiedOutPlaysAgainAndMoves) {
    ParticleSystem* p = Effect();
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        p->Play();
        const glm::vec3 start = p->particles().front().position;
        scene.Step(5);
        ASSERT_FALSE(p->particles().empty());
        EXPECT_NE(p->particles().front().position, start);
        // Five steps are about 0.083 s, so an age above 0.05 shows that particles of the second
        // play grow older too.
        EXPECT_GT(p->particles().front().age, 0.05f);
        scene.Step(120);
        EXPECT_FALSE(p->IsAlive());
    }
}

TEST_F(ParticleSystemTest, StopEndsPlayingAndClearsOnlyWhenAsked) {
    ParticleSystem* p = Effect();
    p->looping = true;
    p->Play();
    // 2 s is four times the duration, so a one-shot would have ended by now.
    scene.Step(120);
    EXPECT_TRUE(p->isPlaying());  // a loop goes on
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // Stop() without an argument leaves the living particles in place; Stop(true) below removes
    // them at once.
    EXPECT_FALSE(p->particles().empty());
    p->Play();
    p->Stop(true);
    EXPECT_TRUE(p->particles().empty());
    // Switching the object off frees the effect for its next use from a pool.
    p->Play();
    p->gameObject().SetActive(false);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndPausedTimeHolds) {
    ParticleSystem* a = Effect({1, 0, 0});
    ParticleSystem* b = Effect({1, 0, 0});
    a->Play();
    b->Play();
    scene.Step(10);
    ASSERT_EQ(a->particles().size(), b->particles().size());
    for (std::size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_GT(a->particles()[i].position.y, 0.0f);  // thrown upwards
    }
    const glm::vec3 at = a->particles()[0].position;
    Time::timeScale = 0.0f;
    scene.Step(100);
    EXPECT_EQ(a->particles()[0].position, at);
    EXPECT_TRUE(a->isPlaying());
}

}  // namespace
