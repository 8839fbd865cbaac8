/*
 * Checks that setting a blend shape weight outside the two-entry list, at -1, 2 or 1000, neither
 * grows nor disturbs the list and reads back as 0.
 */
#include "platform/SkinnedMesh.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace platform;

TEST(SkinnedMeshTest, WeightsOfMissingBlendShapesAreIgnored) {
    Scene scene;
    auto* mesh = scene.CreateObject("pile")->AddComponent<SkinnedMesh>();
    mesh->blendShapeWeights.assign(2, 0.0f);
    for (int index : {-1, 2, 1000}) {
        mesh->SetBlendShapeWeight(index, 50.0f);
        EXPECT_EQ(mesh->GetBlendShapeWeight(index), 0.0f);
    }
    mesh->SetBlendShapeWeight(1, 50.0f);
    EXPECT_EQ(mesh->blendShapeWeights, (std::vector<float>{0.0f, 50.0f}));
}
