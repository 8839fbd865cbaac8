/*
 * Each update ages, moves and culls the particles in flight, then emits what the cycle clock makes
 * due, either in a burst or spread over the cycle. Play reseeds the generator and resets that
 * clock before anything is emitted, so a run draws its random numbers from the start of the
 * sequence. Once emission is over and no particle is left, the component puts its updates to sleep
 * until Play wakes them.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {

namespace {
// A looping effect with a cycle this short would emit without end in one step.
constexpr float kShortestLoop = 0.01f;
constexpr int kMaxCyclesPerStep = 16;
}  // namespace

void ParticleSystem::Play() {
    SetUpdatesAsleep(false);
    // A one-shot that has finished emitting starts over even while its last particles fly; those
    // stay and count towards maxParticles.
    if (playing_ && emitting_) return;
    random_.Seed(seed);
    time_ = 0.0f;
    emittedThisCycle_ = 0;
    playing_ = true;
    emitting_ = true;
    if (burst) Emit(emissionCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
        // Uniform over the spherical cap around +y, then turned with the object.
        float cosTheta = random_.Range(cosMax, 1.0f);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random_.Range(0.0f, 6.2831853f);
        glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.lifetime = startLifetime * random_.Range(0.8f, 1.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Most pooled effects sit idle most of the time.
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        return;
    }
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Culling comes before emission, so new particles enter at age 0 and first move on the next
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = looping ? std::max(duration, kShortestLoop) : std::max(duration, 0.0f);
        time_ += dt;
        for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
            if (!burst) {
                // With 12 per cycle, a quarter of the cycle gone makes 3 due; if 2 are out
                // already, one is emitted now. A cycle of zero length has everything due at once.
                float share = cycle > 0.0f ? std::min(time_ / cycle, 1.0f) : 1.0f;
                int due = static_cast<int>(std::floor(share * emissionCount));
                if (due > emittedThisCycle_) {
                    Emit(due - emittedThisCycle_);
                    emittedThisCycle_ = due;
                }
            }
            if (time_ < cycle) break;
            if (!looping) {
                emitting_ = false;
                time_ = cycle;
                break;
            }
            // Subtracting keeps the overshoot, so loops hold their rate over uneven steps; time
            // beyond the cycle cap stays for the next step.
            time_ -= cycle;
            emittedThisCycle_ = 0;
            if (burst) Emit(emissionCount);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::OnUpdate() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // Nothing left alive and nothing to emit: no frame has anything to do until it plays.
    if (!emitting_ && particles_.empty()) SetUpdatesAsleep(true);
}

}  // namespace platform
