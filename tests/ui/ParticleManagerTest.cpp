/*
 * Checks a pool whose effect instances are switched on to play and switched off when their
 * lifetime ends, instead of being made anew for each play. The fixture sets up one COIN pool of
 * five instances living 1 s, which is 60 frames. The pool has to be added before the first step,
 * because that frame makes the instances. Most tests then play effects, step a number of frames on
 * either side of a lifetime's end and count the active instances.
 */
#include "ui/ParticleManager.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

using namespace game;
using platform::SceneObject;

namespace {

platform::Template Effect() {
    // Each call builds a separate object, so the pool's instances share nothing.
    return {"fx", [](platform::Scene& s) {
                SceneObject* o = s.CreateObject("fx");
                o->AddComponent<platform::ParticleSystem>();
                return o;
            }};
}

class ParticleManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        scene.System<platform::TweenManager>();
        manager = scene.CreateObject("ParticleManager")->AddComponent<ParticleManager>();
        ParticlePool coins;
        coins.particleType = ParticleType::COIN;
        coins.particleGameobject = Effect();
        coins.lifeTime = 1.0f;
        coins.particlePoolSize = 5;
        manager->particlePools.push_back(coins);
        scene.Step();  // first frame: the pools are made
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    // Live instances in pool order.
    std::vector<SceneObject*> Instances() {
        std::vector<SceneObject*> out;
        for (const auto& ref : manager->particlePools[0].particles) {
            // A destroyed instance is skipped, so after a loss the positions in this list no
            // longer match those in the pool.
            if (ref) out.push_back(ref.Get());
        }
        return out;
    }
    int BusyCount() {
        int busy = 0;
        for (SceneObject* o : Instances()) busy += o->activeSelf() ? 1 : 0;
        return busy;
    }

    platform::Scene scene;
    ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, PoolsAreMadeOnTheFirstFrameInactiveAtTopLevel) {
    std::vector<SceneObject*> made = Instances();
    ASSERT_EQ(made.size(), 5u);
    for (SceneObject* o : made) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().parent(), nullptr);
    }
}

TEST_F(ParticleManagerTest, FiveKillsInOneSecondUseFiveInstancesEachFreeOneSecondLater) {
    std::vector<SceneObject*> played;
    for (int kill = 0; kill < 5; ++kill) {
        manager->PlayParticle(ParticleType::COIN, glm::vec3(kill, 0, 2));
        for (SceneObject* o : Instances()) {
            bool seen = std::find(played.begin(), played.end(), o) != played.end();
            // The instance a play used is the active one not seen before. If a play took a busy
            // instance again, the list would not grow and the size check below would fail.
            if (o->activeSelf() && !seen) played.push_back(o);
        }
        ASSERT_EQ(played.size(), static_cast<std::size_t>(kill + 1));
        EXPECT_EQ(played.back()->transform().position(), glm::vec3(kill, 0, 2));
        EXPECT_TRUE(played.back()->GetComponent<platform::ParticleSystem>()->isPlaying());
        scene.Step(12);  // 0.2 s between kills
    }
    EXPECT_EQ(std::set<SceneObject*>(played.begin(), played.end()).size(), 5u);

    // Now the first play is 60 frames old and each later one 12 frames younger.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(played[i]->activeSelf()) << "instance " << i;
        if (i + 1 < 5) {
            // For i = 0 the second instance is 48 frames old and has 12 left, so one timer shared
            // by the whole pool would fail here.
            EXPECT_TRUE(played[i + 1]->activeSelf()) << "instance " << i + 1;
        }
        scene.Step(12);
    }
}

TEST_F(ParticleManagerTest, BusyPoolOrMissingPoolDropsThePlay) {
    // The sixth play finds all five instances busy and is dropped; it neither restarts one nor
    // adds one.
    for (int i = 0; i < 6; ++i) manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    EXPECT_EQ(BusyCount(), 5);
    manager->PlayParticle(ParticleType::MAGIC, glm::vec3(0));  // no pool of that type
    // Still five particle systems in the whole scene, so neither dropped play made a new instance.
    EXPECT_EQ(scene.FindComponents<platform::ParticleSystem>(true).size(), 5u);
}

TEST_F(ParticleManagerTest, LifetimesStandStillWhileTheGameIsPaused) {
    manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    platform::Time::timeScale = 0.0f;
    // Three lifetimes' worth of frames pass without using up any of it. Afterwards 58 running
    // frames are still short of 60, and 61 are past it.
    scene.Step(180);
    EXPECT_EQ(BusyCount(), 1);
    platform::Time::timeScale = 1.0f;
    scene.Step(58);
    EXPECT_EQ(BusyCount(), 1);
    scene.Step(3);
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(ParticleManagerTest, RotatedPlayTurnsTheInstanceAtTheNextTweenUpdate) {
    manager->PlayParticleWithRotation(ParticleType::COIN, glm::vec3(1, 2, 3), glm::vec3(0, 90, 0));
    scene.Step();
    SceneObject* instance = Instances()[0];
    glm::vec3 forward = instance->transform().forward();
    // A quarter turn about y takes the forward axis from +z to +x.
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    EXPECT_EQ(instance->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(ParticleManagerTest, DestroyedInstanceIsSkippedAndItsTimerEndsQuietly) {
    manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    scene.Destroy(Instances()[0]);
    // Runs past the 60 frames at which the destroyed instance's timer would end, so that ending
    // has to cope with an object that is gone.
    scene.Step(70);
    // The slot stays in the pool as an empty reference and is not refilled, so the next play must
    // pass over it to one of the four left.
    EXPECT_FALSE(manager->particlePools[0].particles[0]);
    manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    EXPECT_EQ(BusyCount(), 1);
    EXPECT_EQ(Instances().size(), 4u);
}

TEST_F(ParticleManagerTest, InstanceSwitchedOffEarlyAndReplayedKeepsItsFullNewLifetime) {
    manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    SceneObject* first = Instances()[0];
    scene.Step(30);
    first->SetActive(false);
    manager->PlayParticle(ParticleType::COIN, glm::vec3(0));
    ASSERT_TRUE(first->activeSelf());
    // The first play was due to end at frame 60 and the replay, begun at frame 30, at frame 90.
    // This step reaches frame 70 and the next one frame 92.
    scene.Step(40);  // the old timer would have ended now
    EXPECT_TRUE(first->activeSelf());
    scene.Step(22);
    EXPECT_FALSE(first->activeSelf());
}

}  // namespace
