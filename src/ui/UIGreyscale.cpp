/*
 * Collects images and labels at creation, then switches them between two looks. Images change
 * through effect values on their own materials, labels through their colour. The label and colour
 * lists share an index, so they must grow together.
 */
#include "ui/UIGreyscale.h"

#include "platform/SceneObject.h"

namespace game {

void UIGreyscale::OnCreate() { SetGrayProperty(); }

void UIGreyscale::SetGrayProperty() {
    std::vector<platform::Image*> foundImages;
    gameObject().GetComponentsInChildren(foundImages, false);
    std::vector<platform::Text*> foundTexts;
    gameObject().GetComponentsInChildren(foundTexts, false);

    for (platform::Text* text : foundTexts) {
        texts.emplace_back(text);
        textColorTemp.push_back(text->color);
    }
    for (platform::Image* image : foundImages) {
        // Each image greys on its own copy, so greying one button never touches another.
        std::shared_ptr<platform::Material> copy =
            grayScaleMaterial ? grayScaleMaterial->Clone()
                              : std::make_shared<platform::Material>(kGreyscaleShader);
        images.emplace_back(image);
        buttonMaterials.push_back(copy);
        image->SetMaterial(copy);
    }
}

glm::vec4 UIGreyscale::Greyed(glm::vec4 color) {
    // The weights sum to 1, so white stays white; pure red at alpha 0.5 becomes 0.299 in all three
    // channels, still at alpha 0.5.
    const float g = 0.299f * color.x + 0.587f * color.y + 0.114f * color.z;
    return {g, g, g, color.w};
}

void UIGreyscale::SetActive(bool active) {
    for (const auto& material : buttonMaterials) {
        material->SetFloat(kEffectAmount, active ? 0.0f : 1.0f);
        if (!active) material->SetFloat(kBrightnessAmount, 1.0f);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        platform::Text* text = texts[i].Get();
        if (!text) continue;
        // Both looks start from the stored colour, so greying twice gives the same result as
        // greying once.
        text->color = active ? textColorTemp[i] : Greyed(textColorTemp[i]);
    }
}

}  // namespace game
