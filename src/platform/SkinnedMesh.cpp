/*
 * Bounds-checks blend shape access by index, so a negative or too large index reads as 0 and
 * writes nothing.
 */
#include "platform/SkinnedMesh.h"

namespace platform {

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0.0f;
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

}  // namespace platform
