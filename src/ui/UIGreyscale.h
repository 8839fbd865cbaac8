// The greyed look of a button and its labels: every image under it draws through its own copy
// of the grey-scale material, and every label remembers its colour so the normal look can put
// it back. Only what is active when the component is created takes part.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class UIGreyscale : public platform::Component {
  public:
    static constexpr const char* kEffectAmount = "_EffectAmount";
    static constexpr const char* kBrightnessAmount = "_BrightnessAmount";
    static constexpr const char* kGreyscaleShader = "UI/Greyscale";

    // The designer's grey-scale material; every image gets a copy of it.
    std::shared_ptr<platform::Material> grayScaleMaterial;

    void OnCreate() override;
    // true: the normal look; false: greyed.
    virtual void SetActive(bool active);
    void SetGrayProperty();

    const std::vector<platform::Ref<platform::Image>>& GetImages() const { return images; }
    const std::vector<platform::Ref<platform::Text>>& GetTexts() const { return texts; }
    const std::vector<std::shared_ptr<platform::Material>>& GetButtonMaterials() const {
        return buttonMaterials;
    }

    // Rec. 601 luma of the colour, keeping its alpha.
    static glm::vec4 Greyed(glm::vec4 color);

  protected:
    std::vector<platform::Ref<platform::Image>> images;
    std::vector<std::shared_ptr<platform::Material>> buttonMaterials;
    std::vector<platform::Ref<platform::Text>> texts;
    std::vector<glm::vec4> textColorTemp;
};

}  // namespace game
