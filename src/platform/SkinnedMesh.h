// The body of a character as the simulation sees it: which mesh and material to draw it
// with, a tint, and the weights of its blend shapes (the coin pile grows through one).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MaterialSlot.h"

namespace platform {

class SkinnedMesh : public Component {
  public:
    std::string meshKey;
    std::string materialKey;
    glm::vec4 color{1.0f};
    // One weight per blend shape of the mesh, 0 to 100 by convention; the size is the
    // number of blend shapes.
    std::vector<float> blendShapeWeights;

    int blendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
    // An index the mesh does not have is ignored: designer data naming a missing shape must
    // not write past the list.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;

    // The material the body is drawn with, shared with other bodies until material() gives
    // this one a copy of its own (the hit flash); the death look is set as a shared one.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.sharedMaterial(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_.SetSharedMaterial(std::move(m));
    }
    const std::shared_ptr<Material>& material() { return material_.material(); }
    void SetMaterial(std::shared_ptr<Material> m) { material_.SetMaterial(std::move(m)); }

  private:
    MaterialSlot material_;
};

}  // namespace platform
