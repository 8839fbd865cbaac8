#include "scene/EffectTemplates.h"

#include "platform/CanvasGroup.h"
#include "platform/ParticleSystem.h"
#include "platform/TweenAnimation.h"
#include "scene/UiBuilder.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/EarnedCoinAnim.h"
#include "ui/ParticleLook.h"
#include "ui/ParticleManager.h"

namespace game {

using platform::SceneObject;

platform::Template EffectTemplates::ParticleEffect(const std::string& key) {
    const ParticleLook* look = ParticleLook::Find(key);
    return platform::Template{key, [key, look](platform::Scene& s) {
                                  SceneObject* o = s.CreateObject(key);
                                  auto* p = o->AddComponent<platform::ParticleSystem>();
                                  // The data check turns unknown keys away; a hand-made pool
                                  // of one plays the plain default burst.
                                  if (look) look->ApplyTo(*p);
                                  // Pooled bursts play once, when their pool is asked to.
                                  p->looping = false;
                                  p->playOnAwake = false;
                                  p->burst = true;
                                  return o;
                              }};
}

platform::FloatingNumbers::Style EffectTemplates::DamageNumberStyle() {
    platform::FloatingNumbers::Style style;
    style.name = "enemyDamageNumber";
    style.color = {1.0f, 0.92f, 0.85f, 1.0f};
    style.size = 54.0f;
    return style;
}

platform::FloatingNumbers::Style EffectTemplates::HealNumberStyle() {
    platform::FloatingNumbers::Style style;
    style.name = "healNumber";
    style.color = Palette::kGood;
    style.size = 50.0f;
    return style;
}

EarnedCoinAnim* EffectTemplates::BuildEarnedAnim(SceneObject* parent, const std::string& name,
                                                 const std::string& iconSprite, glm::vec4 color) {
    // The root sits with its centre on a canvas point; DamageNumbersPopUp moves it there.
    SceneObject* root = UiBuilder::Rect(parent, name, Anchors::At(0.0f, 0.0f, {0, 0}, {220, 80}));
    root->AddComponent<platform::CanvasGroup>();
    auto* fade = root->AddComponent<platform::TweenAnimation>();
    fade->kind = platform::TweenAnimation::Kind::FADE;
    fade->endValue = glm::vec3(0.0f);
    fade->delay = 0.6f;
    fade->duration = 0.4f;
    fade->ease = platform::Ease::LINEAR;

    SceneObject* rise = UiBuilder::Rect(root, "Rise", Anchors::Fill());
    rise->transform().localScale = glm::vec3(0.6f);
    auto* pop = rise->AddComponent<platform::TweenAnimation>();
    pop->kind = platform::TweenAnimation::Kind::SCALE;
    pop->endValue = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = platform::Ease::OUT_BACK;

    platform::Image* icon = UiBuilder::Image(
        rise, "Icon", Anchors::At(0.0f, 0.5f, {40, 0}, {64, 64}), iconSprite, color);
    icon->raycastTarget = false;
    platform::Text* amount =
        UiBuilder::Label(rise, "Amount", Anchors::At(0.0f, 0.5f, {140, 0}, {140, 80}), "0", 52,
                         color, platform::HorizontalAlign::LEFT, true);

    auto* anim = root->AddComponent<EarnedCoinAnim>();
    anim->coinText = amount;
    anim->parent = rise;
    anim->anims = {pop, fade};
    root->SetActive(false);
    return anim;
}

EffectTemplates::Effects EffectTemplates::BuildEffects(platform::Scene& scene, const GameData& data,
                                                       SceneObject* canvas) {
    Effects effects;
    const Tuning::Pools& pools = data.tuning.pools;

    effects.particleManager =
        scene.CreateObject("ParticleManager")->AddComponent<ParticleManager>();
    for (const Tuning::ParticlePool& record : pools.particlePools) {
        ParticlePool pool;
        pool.particleType = record.particleType;
        pool.particleGameobject = ParticleEffect(record.particleGameobject);
        pool.lifeTime = record.lifeTime;
        pool.particlePoolSize = record.particlePoolSize;
        effects.particleManager->particlePools.push_back(std::move(pool));
    }

    auto* numbers = scene.CreateObject("DamageNumbersPopUp")->AddComponent<DamageNumbersPopUp>();
    effects.damageNumbers = numbers;
    numbers->enemyDamageNumber = DamageNumberStyle();
    numbers->healNumber = HealNumberStyle();
    if (!canvas) return effects;

    SceneObject* layer = UiBuilder::Rect(canvas, "EarnedPopUps", Anchors::Fill());
    for (int i = 0; i < pools.earnedCoinAnimCount; ++i) {
        numbers->earnedCoinAnims.emplace_back(
            BuildEarnedAnim(layer, "EarnedCoinAnim" + std::to_string(i), "coin", Palette::kCoin));
    }
    for (int i = 0; i < pools.earnedEnergyAnimCount; ++i) {
        numbers->earnedEnergyAnims.emplace_back(BuildEarnedAnim(
            layer, "EarnedEnergyAnim" + std::to_string(i), "energy", Palette::kGem));
    }
    return effects;
}

}  // namespace game
