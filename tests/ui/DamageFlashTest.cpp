/*
 * Checks that a hit turns a character's emission to the flash colour and back after 0.1 seconds of
 * game time. Two characters start with the same shared material, so a flash that leaked from one
 * to the other would show. The component takes its own material copy and saves the original colour
 * in its first frame, so the fixture sets the colour before that frame and tests begin after it.
 */
#include "ui/DamageFlash.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using namespace game;

namespace {

// Not black, so that restoring the saved colour can be told from merely switching the emission
// off.
const glm::vec4 kGlow{0.2f, 0.1f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};

class DamageFlashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        shared->SetColor(DamageFlash::kEmissionColor, kGlow);
        flash = Character("Hero");
        other = Character("Other");
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    DamageFlash* Character(const std::string& name) {
        platform::SceneObject* o = scene.CreateObject(name);
        auto* body = o->AddComponent<platform::SkinnedMesh>();
        body->SetSharedMaterial(shared);
        auto* f = o->AddComponent<DamageFlash>();
        f->characterRenderer = body;
        f->particle = o->AddComponent<platform::ParticleSystem>();
        return f;
    }
    glm::vec4 Emission(DamageFlash* f) {
        // Reads the material the renderer uses now, which shows that the copy was really put on
        // the character.
        return f->characterRenderer->sharedMaterial()->GetColor(DamageFlash::kEmissionColor);
    }

    platform::Scene scene;
    std::shared_ptr<platform::Material> shared = std::make_shared<platform::Material>();
    DamageFlash* flash = nullptr;
    DamageFlash* other = nullptr;
};

TEST_F(DamageFlashTest, FirstFrameTakesAnOwnCopyWithEmissionOn) {
    EXPECT_NE(flash->GetEmissionMat(), shared);
    EXPECT_EQ(flash->GetOriginalEmissionColor(), kGlow);
    EXPECT_TRUE(flash->GetEmissionMat()->IsKeywordEnabled(DamageFlash::kEmissionKeyword));
    // The keyword is switched on in the copy alone; on the shared material it would affect other
    // users too.
    EXPECT_FALSE(shared->IsKeywordEnabled(DamageFlash::kEmissionKeyword));
}

TEST_F(DamageFlashTest, OverlappingFlashesEachRestoreTheSavedColourWhenTheirOwnWaitEnds) {
    flash->TakeDamage();
    EXPECT_EQ(Emission(flash), kWhite);
    EXPECT_TRUE(flash->particle->isPlaying());
    EXPECT_EQ(Emission(other), kGlow);  // the other character shares nothing
    scene.Step(3);                      // 0.05 s
    flash->TakeDamage();
    scene.Step(2);
    EXPECT_EQ(Emission(flash), kWhite);
    scene.Step(1);  // 0.1 s after the first hit
    // The second hit is just 0.05 s old here, yet the colour is already back: a new hit does not
    // extend a flash that is running.
    EXPECT_EQ(Emission(flash), kGlow);
    scene.Step(3);  // 0.1 s after the second: set again, unchanged
    EXPECT_EQ(Emission(flash), kGlow);
}

TEST_F(DamageFlashTest, FlashHoldsWhileTheGameIsPaused) {
    flash->TakeDamage();
    platform::Time::timeScale = 0.0f;
    scene.Step(60);
    EXPECT_EQ(Emission(flash), kWhite);
    platform::Time::timeScale = 1.0f;
    // Seven frames are about 0.117 s, one frame more than the flash needs. The paused frames did
    // not count towards it.
    scene.Step(7);
    EXPECT_EQ(Emission(flash), kGlow);
}

TEST_F(DamageFlashTest, DestroyedCharacterEndsItsFlashQuietly) {
    flash->TakeDamage();
    scene.Destroy(&flash->gameObject());
    // Runs past the moment when the flash would have ended, so a restore still waiting would have
    // to deal with the destroyed character here.
    scene.Step(10);
    EXPECT_EQ(Emission(other), kGlow);
}

}  // namespace
