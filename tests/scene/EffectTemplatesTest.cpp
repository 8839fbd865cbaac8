/*
 * Builds the particle pools and reward pop-ups from tuning data and checks how they are wired and
 * how they look. BuildEffects fills the scene between BeginBuild and EndBuild, and one step runs
 * before the results are read. PlayParticle then picks a pool by its type, while the look of what
 * bursts comes from the pool's key.
 */
#include "scene/EffectTemplates.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/ParticleLook.h"
#include "ui/ParticleManager.h"

using namespace game;

namespace {

TEST(EffectTemplatesTest, BuildsOnePoolPerTuningEntryAndTheHiddenPopUpsUnderTheCanvas) {
    platform::Time::ResetForTests();
    GameData data;
    // An entry gives type, key, lifetime and number of copies: the second makes two objects named
    // "fx_magic" that live 0.5.
    data.tuning.pools.particlePools = {{ParticleType::COIN, "fx_coin", 1.0f, 3},
                                       {ParticleType::MAGIC, "fx_magic", 0.5f, 2}};
    // The two counts differ, so swapping the coin and energy lists would be noticed.
    data.tuning.pools.earnedCoinAnimCount = 10;
    data.tuning.pools.earnedEnergyAnimCount = 11;

    platform::Scene scene;
    scene.System<platform::TweenManager>();
    scene.BeginBuild();
    platform::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    // The canvas must already exist, since the pop-ups are placed beneath it.
    EffectTemplates::Effects fx = EffectTemplates::BuildEffects(scene, data, canvas);
    scene.EndBuild();
    scene.Step();

    ASSERT_NE(fx.particleManager, nullptr);
    EXPECT_EQ(ParticleManager::Instance(), fx.particleManager);
    ASSERT_EQ(fx.particleManager->particlePools.size(), 2u);
    const ParticlePool& magic = fx.particleManager->particlePools[1];
    EXPECT_EQ(magic.particleType, ParticleType::MAGIC);
    EXPECT_EQ(magic.lifeTime, 0.5f);
    ASSERT_EQ(magic.particles.size(), 2u);
    EXPECT_EQ(magic.particles[0]->name, "fx_magic");
    EXPECT_NE(magic.particles[0]->GetComponent<platform::ParticleSystem>(), nullptr);

    ASSERT_NE(fx.damageNumbers, nullptr);
    EXPECT_EQ(fx.damageNumbers->earnedCoinAnims.size(), 10u);
    EXPECT_EQ(fx.damageNumbers->earnedEnergyAnims.size(), 11u);
    for (const auto& anim : fx.damageNumbers->earnedCoinAnims) {
        // Stops at the first empty handle, as the lines below would dereference it.
        ASSERT_TRUE(anim);
        EXPECT_FALSE(anim->gameObject().activeSelf());
        EXPECT_TRUE(anim->transform().IsChildOf(canvas->transform()));
        EXPECT_TRUE(anim->coinText);
        EXPECT_TRUE(anim->parent);
    }
    // Damage and healing must be told apart by colour alone here; the actual colours are left
    // open.
    EXPECT_NE(fx.damageNumbers->enemyDamageNumber.color, fx.damageNumbers->healNumber.color);

    // Coin is the first pool. Its first copy has to be active and playing as soon as the call
    // returns, with no step in between.
    fx.particleManager->PlayParticle(ParticleType::COIN, glm::vec3(0, 0, 5));
    auto& coin = fx.particleManager->particlePools[0];
    EXPECT_TRUE(coin.particles[0]->activeSelf());
    EXPECT_TRUE(coin.particles[0]->GetComponent<platform::ParticleSystem>()->isPlaying());
}

// The pool's type says when an effect plays; its key alone says how it looks.
TEST(EffectTemplatesTest, AnEffectLooksAsItsKeyNamesWhateverItsPoolsType) {
    // Goes through the whole list of looks, so a newly added one is checked without touching this
    // test.
    for (const ParticleLook& look : ParticleLook::All()) {
        SCOPED_TRACE(std::string(look.key));
        platform::Scene scene;
        platform::SceneObject* o =
            scene.CreateInstance(EffectTemplates::ParticleEffect(std::string(look.key)));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, look.key);
        const auto* p = o->GetComponent<platform::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->startColor, look.startColor);
        EXPECT_EQ(p->emissionCount, look.emissionCount);
        EXPECT_EQ(p->startSize, look.startSize);
        EXPECT_EQ(p->gravityModifier, look.gravityModifier);
        // The system's duration is taken from the look's start lifetime.
        EXPECT_EQ(p->duration, look.startLifetime);
        // An effect neither repeats nor starts by itself; it waits until PlayParticle sets it off.
        EXPECT_FALSE(p->looping || p->playOnAwake);
    }

    // The coin pool pointed at the spawn look bursts in the spawn's colours.
    GameData data;
    // Type and key disagree on purpose: the pool answers to COIN but carries the look of another
    // effect.
    data.tuning.pools.particlePools = {{ParticleType::COIN, "fx_spawn_enemy", 1.0f, 1}};
    platform::Scene scene;
    scene.BeginBuild();
    // Without a canvas the particle pools must still be built and play.
    EffectTemplates::Effects fx = EffectTemplates::BuildEffects(scene, data, nullptr);
    scene.EndBuild();
    scene.Step();
    fx.particleManager->PlayParticle(ParticleType::COIN, glm::vec3(0, 0, 5));
    const auto* burst =
        fx.particleManager->particlePools[0].particles[0]->GetComponent<platform::ParticleSystem>();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->startColor, ParticleLook::Find("fx_spawn_enemy")->startColor);
    // Guards the line above: if both looks had the same colour, a match would not show which of
    // them was used.
    EXPECT_NE(burst->startColor, ParticleLook::Find("fx_coin")->startColor);
}

}  // namespace
