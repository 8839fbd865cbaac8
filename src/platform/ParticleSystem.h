// A particle effect as the simulation sees it: play, stop and whether it is still playing,
// plus a small set of particles (position, velocity, age) that a drawing layer can show. The
// particles come from a seeded engine, so every play of one effect looks the same.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Random.h"

namespace platform {

class ParticleSystem : public Component {
  public:
    struct Particle {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    // Pooled effects are played by whoever takes them from the pool, so nothing plays on its
    // own unless asked.
    bool playOnAwake = false;
    int emissionCount = 12;  // particles per cycle
    bool burst = true;       // all at the start of a cycle, else spread evenly over it
    float startLifetime = 0.8f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    float coneAngle = 35.0f;  // degrees around the object's up axis
    float gravityModifier = 0.5f;
    int maxParticles = 256;
    std::uint64_t seed = 1;
    bool useUnscaledTime = false;

    // Starts a play from the beginning unless one is running (then it carries on).
    void Play();
    // Stops emitting; the particles in flight live out their time unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // From Play until a stop, or until a cycle that does not loop has ended and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the effect on by `dt` seconds; the per-frame hook calls it with the frame time.
    void Simulate(float dt);

    void OnEnable() override;
    // Switched off, the effect stops and clears, ready for its next use from a pool.
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void Emit(int count);

    Random random_{1};
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    int emittedThisCycle_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace platform
