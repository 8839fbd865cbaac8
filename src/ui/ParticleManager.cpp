/*
 * Fills each pool with inactive instances on start, then serves plays by switching one on and off
 * again. Being inactive is the only mark of a free instance, so no separate list is kept. Both
 * public play methods go through Play, which differs only in whether a rotation is given. A play
 * with no pool or no free instance ends silently.
 */
#include "ui/ParticleManager.h"

#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace game {

void ParticleManager::OnStart() {
    platform::Scene& s = scene();
    for (ParticlePool& pool : particlePools) {
        std::vector<platform::Ref<platform::SceneObject>> made;
        // An unset template or a size of 0 leaves the pool empty, and its plays are then dropped.
        for (int i = 0; i < pool.particlePoolSize && pool.particleGameobject; ++i) {
            platform::SceneObject* instance = s.CreateInstance(pool.particleGameobject);
            if (!instance) continue;
            instance->SetActive(false);
            made.emplace_back(instance);
        }
        // Replaces whatever the list held before, so the pool owns only instances made here.
        pool.particles = std::move(made);
    }
}

ParticlePool* ParticleManager::FindPool(ParticleType particleType) {
    for (ParticlePool& pool : particlePools) {
        if (pool.particleType == particleType) return &pool;
    }
    return nullptr;
}

void ParticleManager::PlayParticle(ParticleType particleType, glm::vec3 position) {
    Play(particleType, position, nullptr);
}

void ParticleManager::PlayParticleWithRotation(ParticleType particleType, glm::vec3 position,
                                               glm::vec3 rotation) {
    Play(particleType, position, &rotation);
}

void ParticleManager::Play(ParticleType particleType, glm::vec3 position,
                           const glm::vec3* rotation) {
    ParticlePool* pool = FindPool(particleType);
    if (!pool) return;
    platform::SceneObject* instance = nullptr;
    // References whose object is gone are passed over, which shrinks the pool but does not break
    // it.
    for (const auto& ref : pool->particles) {
        platform::SceneObject* candidate = ref.Get();
        if (candidate && !candidate->activeSelf()) {
            instance = candidate;
            break;
        }
    }
    // Every instance busy: this play is dropped, the caller goes on.
    if (!instance) return;

    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    // An instance switched off early by someone else must not be switched off by its old timer.
    tweens.Kill(instance);
    instance->transform().SetPosition(position);
    if (rotation) tweens.LocalRotate(instance->transform(), *rotation, 0.0f);
    instance->SetActive(true);
    if (auto* particles = instance->GetComponent<platform::ParticleSystem>()) particles->Play();

    // The timer targets the instance, so the Kill above can find it on the next play. It holds a
    // Ref because the instance may be destroyed before lifeTime has passed.
    platform::Ref<platform::SceneObject> busy(instance);
    tweens.Sequence().AppendInterval(pool->lifeTime).SetTarget(instance).OnComplete([busy] {
        if (platform::SceneObject* done = busy.Get()) done->SetActive(false);
    });
}

}  // namespace game
