#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

TEST(MaterialTest, OwnCopyLeavesTheSharedMaterialAlone) {
    Scene scene;
    auto shared = std::make_shared<Material>("UI/Greyscale");
    shared->SetFloat("_EffectAmount", 0.0f);
    auto* a = scene.CreateObject("a")->AddComponent<Image>();
    auto* b = scene.CreateObject("b")->AddComponent<Image>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    const std::shared_ptr<Material>& own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // copied once, on first access only
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->shader, "UI/Greyscale");
    own->SetFloat("_EffectAmount", 1.0f);
    own->SetFloat("_BrightnessAmount", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_EffectAmount"), 0.0f);
    EXPECT_FALSE(shared->HasFloat("_BrightnessAmount"));

    // Changing the shared material reaches b but no longer a.
    shared->EnableKeyword("_EMISSION");
    EXPECT_TRUE(b->sharedMaterial()->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(a->sharedMaterial()->IsKeywordEnabled("_EMISSION"));

    // A new shared material replaces the copy; the next access copies again.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), shared);
}

TEST(MaterialTest, AssignedOwnMaterialIsNotCopiedAgain) {
    Image image;
    auto mine = std::make_shared<Material>();
    image.SetMaterial(mine);
    EXPECT_EQ(image.material(), mine);
    // With no material at all, asking for one makes a default one.
    Image plain;
    EXPECT_EQ(plain.sharedMaterial(), nullptr);
    ASSERT_NE(plain.material(), nullptr);
    EXPECT_EQ(plain.material()->shader, "Default");
}

TEST(MaterialTest, PropertiesAndKeywords) {
    Material m;
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    m.SetColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_TRUE(m.HasColor("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
    m.EnableKeyword("_EMISSION");
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

}  // namespace
