/*
 * Turns the particles of the object's own ParticleSystem into flat dots relative to the object's
 * position, built anew on each call. The list is empty when the system is absent, disabled or no
 * longer alive.
 */
#include "platform/UiParticles.h"

#include <algorithm>

#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"

namespace platform {

const ParticleSystem* UiParticles::System() const {
    return gameObject().GetComponent<ParticleSystem>();
}

std::vector<UiParticles::Dot> UiParticles::Dots() const {
    std::vector<Dot> dots;
    const ParticleSystem* system = System();
    if (!system || !system->enabled() || !system->IsAlive()) return dots;
    const glm::vec3 origin = transform().position();
    dots.reserve(system->particles().size());
    for (const ParticleSystem::Particle& p : system->particles()) {
        // A lifetime of 0 counts as fully aged, which avoids dividing by it.
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const glm::vec3 d = p.position - origin;
        // Drops z and flips y. At life 0.5 a start size of 10 gives 8.
        dots.push_back({{d.x, -d.y}, system->startSize * (1.0f - 0.4f * life), life});
    }
    return dots;
}

}  // namespace platform
