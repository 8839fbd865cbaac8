/*
 * Drives the coin pile from three events: a battle start shows it, a castle hit bounces it, and a
 * currency change sets its size. The currency subscription is made at battle start, not in
 * OnStart. SetCoinVisual turns the balance into a blend shape weight and lets a tween carry the
 * mesh there.
 */
#include "battle/GoldBase.h"

#include <algorithm>

#include "battle/CastleManager.h"
#include "core/GameManager.h"
#include "economy/EconomyManager.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace game {

namespace {
constexpr float kBounce = 0.1f;
constexpr float kBounceDuration = 0.1f;
}  // namespace

void GoldBase::OnStart() {
    GameManager::OnGameStart().Subscribe(this, &GoldBase::OnBattleStart);
    CastleManager::OnCastleDamage().Subscribe(this, &GoldBase::GetDamage);
}

void GoldBase::OnDisable() {
    CastleManager::OnCastleDamage().Unsubscribe(this, &GoldBase::GetDamage);
}

void GoldBase::OnBattleStart() {
    if (EconomyManager* economy = EconomyManager::Instance()) {
        economy->money.OnChangeCurrency.Subscribe(this, &GoldBase::SetCoinVisual);
    }
    SetPileVisible(true);
}

void GoldBase::GetDamage() {
    platform::ParticleSystem* particle = damageParticle.Get();
    // Hits while the particles still play give no extra bounce.
    if (particle && particle->isPlaying()) return;
    if (particle) particle->Play();
    // Finishing a running bounce first puts the base back at rest; otherwise the new one would
    // start from a half-scaled size.
    if (scaleTween_) scaleTween_.Complete();
    platform::SceneObject* base = baseParent.Get();
    if (!base) return;
    // Two yoyo loops scale out and back, so the base ends at the size it had.
    scaleTween_ = scene()
                      .System<platform::TweenManager>()
                      .ScaleBy(base->transform(), glm::vec3(kBounce), kBounceDuration)
                      .SetLoops(2, platform::LoopType::YOYO);
}

void GoldBase::SetCoinVisual() {
    EconomyManager* economy = EconomyManager::Instance();
    if (!economy) return;
    const float coins = economy->money.Currency();
    // Linear up to the cap: 125 coins give weight 25, 500 give 100, and 800 stay at 100.
    targetWeight_ = std::min(coins / kFullPileCoins * kFullWeight, kFullWeight);
    // The target weight is already stored here, so targetWeight() reads 0 at 0 coins although no
    // new tween starts.
    if (coins <= 0.0f) {
        SetPileVisible(false);
        return;
    }
    platform::SkinnedMesh* pile = skinnedMeshRenderer.Get();
    if (!pile) return;
    // The mesh ignores an index it does not have, so a wrong designer index cannot write past
    // its list of shapes.
    platform::Ref<platform::SkinnedMesh> target(pile);
    // Copied for the two functions below, which the tween calls after this method has returned.
    const int index = blendShapeIndex;
    scene()
        .System<platform::TweenManager>()
        .FloatTo(
            pile, [target, index] { return target ? target->GetBlendShapeWeight(index) : 0.0f; },
            [target, index](float weight) {
                if (target) target->SetBlendShapeWeight(index, weight);
            },
            targetWeight_, duration)
        .SetEase(platform::Ease::IN_OUT_QUAD);
}

void GoldBase::SetPileVisible(bool visible) {
    if (platform::SkinnedMesh* pile = skinnedMeshRenderer.Get()) {
        pile->gameObject().SetActive(visible);
    }
}

}  // namespace game
