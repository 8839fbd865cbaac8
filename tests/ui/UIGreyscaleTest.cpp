/*
 * Builds a button with an image, a red label and a hidden child, then switches the greyscale
 * component between its grey and normal looks. The component gathers its images and labels once,
 * when it wakes at the end of the build. The tests rest on that moment: what is inactive then
 * stays out of its lists.
 */
#include "ui/UIGreyscale.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace game;
using platform::SceneObject;

namespace {

class UIGreyscaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Built as a template would be: the component wakes once the tree is complete.
        scene.BeginBuild();
        button = scene.CreateObject("Button");
        background = button->AddComponent<platform::Image>();
        label = scene.CreateObject("Label", button)->AddComponent<platform::Text>();
        label->color = {1, 0, 0, 1};
        SceneObject* hidden = scene.CreateObject("Hidden", button);
        hiddenImage = hidden->AddComponent<platform::Image>();
        hiddenLabel = hidden->AddComponent<platform::Text>();
        hiddenLabel->color = {0, 0, 1, 1};
        // Has to come before EndBuild, because the component wakes there and would otherwise
        // gather this child as well.
        hidden->SetActive(false);
        grey = button->AddComponent<UIGreyscale>();
        // Set before the component wakes, since the images get their copies of this material then.
        grey->grayScaleMaterial = designerMaterial;
        scene.EndBuild();
    }

    platform::Scene scene;
    std::shared_ptr<platform::Material> designerMaterial =
        std::make_shared<platform::Material>("UI/Greyscale");
    SceneObject* button = nullptr;
    platform::Image* background = nullptr;
    platform::Text* label = nullptr;
    platform::Image* hiddenImage = nullptr;
    platform::Text* hiddenLabel = nullptr;
    UIGreyscale* grey = nullptr;
};

TEST_F(UIGreyscaleTest, CreationGathersOnlyActiveImagesAndLabelsEachImageWithItsOwnCopy) {
    ASSERT_EQ(grey->GetImages().size(), 1u);
    ASSERT_EQ(grey->GetTexts().size(), 1u);
    ASSERT_EQ(grey->GetButtonMaterials().size(), 1u);
    EXPECT_EQ(background->sharedMaterial(), grey->GetButtonMaterials()[0]);
    // A copy with the same shader, so greying this button cannot change others that use the shared
    // material.
    EXPECT_NE(background->sharedMaterial(), designerMaterial);
    EXPECT_EQ(background->sharedMaterial()->shader, "UI/Greyscale");
    EXPECT_EQ(hiddenImage->sharedMaterial(), nullptr);
}

TEST_F(UIGreyscaleTest, GreyingTurnsRedTextToItsLumaAndTheNormalLookRestoresIt) {
    // False means the grey look. Pure red becomes 0.299 in all three channels, the weight of red
    // in the luma sum.
    grey->SetActive(false);
    const glm::vec4 g = label->color;
    EXPECT_NEAR(g.x, 0.299f, 1e-6f);
    EXPECT_NEAR(g.y, 0.299f, 1e-6f);
    EXPECT_NEAR(g.z, 0.299f, 1e-6f);
    EXPECT_FLOAT_EQ(g.w, 1.0f);
    const auto& material = grey->GetButtonMaterials()[0];
    EXPECT_FLOAT_EQ(material->GetFloat(UIGreyscale::kEffectAmount), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(UIGreyscale::kBrightnessAmount), 1.0f);

    grey->SetActive(true);
    EXPECT_EQ(label->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(material->GetFloat(UIGreyscale::kEffectAmount), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(UIGreyscale::kBrightnessAmount), 1.0f);
    // The amounts were written to the copy alone, and the shared material never received the
    // value.
    EXPECT_FALSE(designerMaterial->HasFloat(UIGreyscale::kEffectAmount));
}

TEST_F(UIGreyscaleTest, InactiveChildrenAreNeverGreyedEvenAfterTheyShow) {
    // Shown only after the gathering, so the child is still unknown to the component and keeps its
    // blue text.
    hiddenImage->gameObject().SetActive(true);
    grey->SetActive(false);
    EXPECT_EQ(hiddenLabel->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(hiddenImage->sharedMaterial(), nullptr);
}

TEST_F(UIGreyscaleTest, LumaKeepsAlpha) {
    glm::vec4 g = UIGreyscale::Greyed({0.5f, 1.0f, 0.25f, 0.4f});
    // Comes to 0.1495 + 0.587 + 0.0285 = 0.765, which goes into all three colour channels while
    // alpha stays 0.4.
    float luma = 0.299f * 0.5f + 0.587f * 1.0f + 0.114f * 0.25f;
    EXPECT_EQ(g, glm::vec4(luma, luma, luma, 0.4f));
}

}  // namespace
