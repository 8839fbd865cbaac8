#include "scene/EffectTemplates.h"

#include "platform/CanvasGroup.h"
#include "platform/ParticleSystem.h"
#include "platform/TweenAnimation.h"
#include "scene/UiBuilder.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/EarnedCoinAnim.h"
#include "ui/ParticleManager.h"

namespace game {

namespace {

using platform::SceneObject;

void ConfigureLook(platform::ParticleSystem& p, ParticleType particleType) {
    switch (particleType) {
        case ParticleType::COIN:
            p.startColor = Palette::kCoin;
            p.emissionCount = 14;
            p.startSpeed = 4.0f;
            p.startLifetime = 0.7f;
            p.startSize = 0.18f;
            p.coneAngle = 40.0f;
            p.gravityModifier = 1.0f;
            p.seed = 11;
            break;
        case ParticleType::SPAWNENEMY:
            p.startColor = {0.60f, 0.25f, 0.90f, 1.0f};
            p.emissionCount = 20;
            p.startSpeed = 2.0f;
            p.startLifetime = 1.0f;
            p.startSize = 0.3f;
            p.coneAngle = 80.0f;
            p.gravityModifier = -0.1f;
            p.seed = 23;
            break;
        case ParticleType::MAGIC:
            p.startColor = {0.35f, 0.80f, 1.0f, 1.0f};
            p.emissionCount = 16;
            p.startSpeed = 2.5f;
            p.startLifetime = 0.8f;
            p.startSize = 0.22f;
            p.coneAngle = 30.0f;
            p.gravityModifier = -0.3f;
            p.seed = 37;
            break;
    }
    p.duration = p.startLifetime;
    p.looping = false;
    p.playOnAwake = false;
    p.burst = true;
}

}  // namespace

platform::Template EffectTemplates::ParticleEffect(const std::string& key,
                                                   ParticleType particleType) {
    return platform::Template{key, [key, particleType](platform::Scene& s) {
                                  SceneObject* o = s.CreateObject(key);
                                  auto* particles = o->AddComponent<platform::ParticleSystem>();
                                  ConfigureLook(*particles, particleType);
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
        pool.particleGameobject = ParticleEffect(record.particleGameobject, record.particleType);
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
