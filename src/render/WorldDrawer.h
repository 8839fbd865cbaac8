// Draws the battlefield through the main camera: sky, every active skinned mesh as its
// low-poly kind (with blob shadows, hit flashes, dead greys, bodies sinking out of sight and
// the haze of distance that melts far ground into the sky),
// then the particles of the effects that are alive, and the floating numbers over them.
// Reads the scene, changes nothing; what it keeps between frames is only the meshes' drawing.
#pragma once

#include "render/MeshCache.h"
#include "render/RectF.h"
#include "render/WorldProjection.h"

namespace platform {
class Scene;
}

namespace render {

class Painter;

class WorldDrawer {
  public:
    WorldDrawer();
    // Off, every mesh is built afresh each frame instead of kept while it is unchanged.
    void SetKeepMeshes(bool on) { meshes_.SetEnabled(on); }
    // The projection the frame used; invalid (and only the sky drawn) without a main camera.
    WorldProjection Draw(Painter& painter, platform::Scene& scene, RectF viewport);
    // The damage and heal numbers, outlined, at their projected rising positions; their
    // sizes are in canvas units.
    static void DrawFloatingNumbers(Painter& painter, platform::Scene& scene,
                                    const WorldProjection& projection, float canvasScale);

  private:
    void DrawMeshes(Painter& painter, platform::Scene& scene, const WorldProjection& projection);

    MeshCache meshes_;
};

}  // namespace render
