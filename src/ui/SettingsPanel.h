// The settings panel of the home screen: two volume sliders with their percentages, the
// battle speed and the window's renderer as three choices each, all kept in GameSettings. The gear
// button opens it; its close button or Escape closes it. It shows what is stored each time it
// opens.
#pragma once

#include <array>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/GameSettings.h"

namespace game {

class SettingsPanel : public platform::Component {
  public:
    static constexpr std::size_t kSpeedCount = std::size(GameSettings::kSpeeds);
    static constexpr std::size_t kRendererCount = std::size(render::RendererChoice::kAll);

    platform::Ref<GameSettings> settings;
    platform::Ref<platform::Slider> musicSlider;
    platform::Ref<platform::Slider> effectsSlider;
    platform::Ref<platform::Text> musicValueText;
    platform::Ref<platform::Text> effectsValueText;
    // One button per offered speed, in the order of GameSettings::kSpeeds.
    std::array<platform::Ref<platform::Button>, kSpeedCount> speedOptions;
    // One button per renderer, in the order of RendererChoice::kAll.
    std::array<platform::Ref<platform::Button>, kRendererCount> rendererOptions;
    // The chosen speed's button face and caption, and the others'.
    glm::vec4 chosenColor{1.0f};
    glm::vec4 otherColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 chosenTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 otherTextColor{1.0f};

    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnUpdate() override;

    // Shown on the panel's own object.
    void Open();
    void Close();

    // "0%" .. "100%".
    static std::string PercentText(float volume);

  private:
    void Refresh();
    // Colours an option's face and caption as chosen or not.
    void ShowChosen(platform::Button* option, bool chosen) const;
};

}  // namespace game
