// The coin pile on the castle: shown when a battle starts, it grows with the coins through
// one blend shape (full at 500 coins), bounces on every castle hit and disappears when the
// coins run out, until the next battle start.
#pragma once

#include "platform/Component.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SkinnedMesh.h"
#include "platform/TweenHandle.h"

namespace game {

class GoldBase : public platform::Component {
  public:
    static constexpr float kFullPileCoins = 500.0f;
    static constexpr float kFullWeight = 100.0f;

    platform::Ref<platform::SkinnedMesh> skinnedMeshRenderer;
    platform::Ref<platform::SceneObject> baseParent;
    int blendShapeIndex = 0;
    // Seconds of the weight tween.
    float duration = 0.25f;
    platform::Ref<platform::ParticleSystem> damageParticle;

    void OnStart() override;
    void OnDisable() override;

    void GetDamage();
    void SetCoinVisual();

    float targetWeight() const { return targetWeight_; }

  private:
    void OnBattleStart();
    void SetPileVisible(bool visible);

    float targetWeight_ = kFullWeight;
    platform::TweenHandle scaleTween_;
};

}  // namespace game
