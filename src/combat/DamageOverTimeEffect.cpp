#include "combat/DamageOverTimeEffect.h"

#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace game {

void DamageOverTimeEffect::OnStart() {
    if (!enemyBase_) enemyBase_ = gameObject().GetComponent<EnemyBase>();
}

void DamageOverTimeEffect::OnDisable() {
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    RemoveVisual();
}

void DamageOverTimeEffect::ApplyPoisonEffect() {
    const platform::Template& prefab = EffectPrefab();
    if (!prefab || IsRunning()) return;
    // A shot can land in the enemy's very first frame, before this component's own.
    if (!enemyBase_) enemyBase_ = gameObject().GetComponent<EnemyBase>();
    EnemyBase* enemy = enemyBase_.Get();
    if (!enemy) return;
    platform::SceneObject* visual = scene().CreateInstance(
        prefab, enemy->transform().position(), glm::quat(1, 0, 0, 0), &enemy->gameObject());
    if (!visual) return;
    activeEffect_ = visual;
    scene().System<platform::TweenManager>().LocalMoveY(visual->transform(), VisualHeight(), 0.0f);
    routine_ = StartRoutine(ApplyPoisonDamage());
}

platform::Routine DamageOverTimeEffect::ApplyPoisonDamage() {
    timer_ = 0.0f;
    damage_ = BattleDamage();
    while (timer_ < duration_) {
        // The enemy lives on this very object, so it cannot go before the routine does; a
        // dead one still exists and ignores the tick.
        EnemyBase* enemy = enemyBase_.Get();
        if (!enemy) break;
        enemy->TakeDamage(damage_);
        timer_ += tickInterval_;
        co_await platform::WaitForSeconds{tickInterval_};
    }
    routine_ = {};
    RemoveVisual();
}

void DamageOverTimeEffect::RemoveVisual() {
    if (platform::SceneObject* visual = activeEffect_.Get()) scene().Destroy(visual);
    // Not running from now on, though the object itself goes at the end of the frame.
    activeEffect_.Reset();
}

}  // namespace game
