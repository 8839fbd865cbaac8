// Shows the particle system on its own object as part of a canvas, in the UI's draw order, so
// a burst can play above the panel it belongs to. A particle's offset from the emitter is read
// in canvas units around the centre of the object's rectangle, the emitter's up being up on
// the screen; speeds and sizes of such a system are canvas units too.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Graphic.h"

namespace platform {

class ParticleSystem;

class UiParticles : public Graphic {
  public:
    enum class Shape { DOT, SPARKLE };

    // One particle as drawn: where, how large and how far through its life.
    struct Dot {
        glm::vec2 offset{0.0f};  // canvas units from the rectangle's centre, y downwards
        float size = 0.0f;       // canvas units across
        float life = 0.0f;       // 0 when born, 1 when it dies
    };

    Shape shape = Shape::DOT;

    UiParticles() { raycastTarget = false; }

    // The ParticleSystem on the same object; nullptr when there is none.
    const ParticleSystem* System() const;
    // Nothing while the system is not alive; particles shrink a little as they age.
    std::vector<Dot> Dots() const;
};

}  // namespace platform
