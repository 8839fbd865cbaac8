// The low-poly shapes of the battlefield's scenery, which only decorate: the meadow around the
// lane, the dirt path along it, distant hills, fences, banners, bushes, the castle and the
// enemies' portal with its swirl. Built in their object's space like every mesh kind
// (MeshKinds lists their natural sizes), lit by the frame's light and hazed by its fog.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "render/Color.h"
#include "render/MeshBuilder.h"

namespace render {

class SceneryKinds {
  public:
    using Weights = std::vector<float>;

    static void Meadow(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void LaneGrass(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Path(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Hill(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Fence(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Banner(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Bush(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Castle(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void Portal(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);
    static void PortalSwirl(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out);

    // A steady value in [0, 1) for a pair of whole numbers: the same patch of grass or bend of
    // the path every frame, without any dice.
    static float Noise(int a, int b);
};

}  // namespace render
