// Draws the battlefield through the main camera: sky, every active skinned mesh as its
// low-poly kind (with blob shadows, hit flashes, dead greys and bodies sinking out of sight),
// then the particles of the effects that are alive. Reads the scene, changes nothing.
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
};

}  // namespace render
