// Draws the battlefield through the main camera: sky, every active skinned mesh as its
// low-poly kind (with blob shadows, hit flashes, dead greys, bodies sinking out of sight and
// the haze of distance that melts far ground into the sky),
// then the particles of the effects that are alive, and the floating numbers over them.
// Reads the scene, changes nothing.
#pragma once

#include "render/RectF.h"
#include "render/WorldProjection.h"

namespace platform {
class Scene;
}

namespace render {

class Painter;

class WorldDrawer {
  public:
    // The projection the frame used; invalid (and only the sky drawn) without a main camera.
    static WorldProjection Draw(Painter& painter, platform::Scene& scene, RectF viewport);
    // The damage and heal numbers, outlined, at their projected rising positions; their
    // sizes are in canvas units.
    static void DrawFloatingNumbers(Painter& painter, platform::Scene& scene,
                                    const WorldProjection& projection, float canvasScale);
};

}  // namespace render
