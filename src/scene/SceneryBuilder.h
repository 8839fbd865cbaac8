// Builds the battlefield's scenery from the field layout: the meadow around the lane, the dirt
// path from the enemies' portal to the castle gate, trees, rocks, bushes, fences and banners
// beside it, hills in the distance and the portal itself. Drawing only: these objects carry a
// mesh and nothing else, no collider and no part of the navigation mesh.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/Tuning.h"
#include "platform/Scene.h"

namespace game {

class SceneryBuilder {
  public:
    static void Build(platform::Scene& scene, const Tuning::Field& field);

  private:
    static platform::SceneObject* Prop(platform::Scene& scene, platform::SceneObject* parent,
                                       const std::string& meshKey, glm::vec3 at, glm::vec3 scale,
                                       glm::vec4 color, float yawDegrees = 0.0f);
};

}  // namespace game
