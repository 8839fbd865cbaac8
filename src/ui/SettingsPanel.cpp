/*
 * Connects the panel's controls to GameSettings in both directions. Each control's handler only
 * writes to the settings and leaves the widgets alone. The display is repainted by Refresh, which
 * runs on the settings' onChanged and whenever the panel is enabled. Controls that are not wired
 * are skipped.
 */
#include "ui/SettingsPanel.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace game {

std::string SettingsPanel::PercentText(float volume) {
    // Rounds to the nearest percent: 0.498 gives 49.8 and so "50%", where the cast alone would
    // give 49. Nothing is clamped here, so 1.2 would read "120%".
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void SettingsPanel::OnCreate() {
    platform::Ref<SettingsPanel> self(this);
    if (musicSlider) {
        musicSlider->onValueChanged.Subscribe([self](float v) {
            if (self && self->settings) self->settings->SetMusicVolume(v);
        });
    }
    if (effectsSlider) {
        effectsSlider->onValueChanged.Subscribe([self](float v) {
            if (self && self->settings) self->settings->SetEffectsVolume(v);
        });
    }
    for (std::size_t i = 0; i < kSpeedCount; ++i) {
        if (!speedOptions[i]) continue;
        // Copied per pass so the handler keeps its own speed; Refresh relies on the same index
        // pairing.
        const int speed = GameSettings::kSpeeds[i];
        speedOptions[i]->onClick.Subscribe([self, speed] {
            if (self && self->settings) self->settings->SetBattleSpeed(speed);
        });
    }
    for (std::size_t i = 0; i < kRendererCount; ++i) {
        if (!rendererOptions[i]) continue;
        const render::RendererChoice::Kind kind = render::RendererChoice::kAll[i];
        rendererOptions[i]->onClick.Subscribe([self, kind] {
            if (self && self->settings) self->settings->SetRenderer(kind);
        });
    }
    // Subscribed only here, so settings must be wired before OnCreate; if set later, the handlers
    // would write to it but its changes would not repaint the panel.
    if (settings) settings->onChanged.Subscribe(this, &SettingsPanel::Refresh);
}

void SettingsPanel::OnUpdate() {
    if (scene().input().GetKeyDown(platform::Key::ESCAPE)) Close();
}

void SettingsPanel::Open() { gameObject().SetActive(true); }

void SettingsPanel::Close() { gameObject().SetActive(false); }

void SettingsPanel::Refresh() {
    if (!settings) return;
    // Set quietly: showing the stored value is no change of it.
    if (musicSlider) musicSlider->SetValueWithoutNotify(settings->musicVolume());
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(settings->effectsVolume());
    if (musicValueText) musicValueText->text = PercentText(settings->musicVolume());
    if (effectsValueText) effectsValueText->text = PercentText(settings->effectsVolume());
    // A stored speed that equals no entry of kSpeeds leaves every option in the unchosen colours.
    for (std::size_t i = 0; i < kSpeedCount; ++i)
        ShowChosen(speedOptions[i].Get(), GameSettings::kSpeeds[i] == settings->battleSpeed());
    for (std::size_t i = 0; i < kRendererCount; ++i)
        ShowChosen(rendererOptions[i].Get(),
                   render::RendererChoice::kAll[i] == settings->renderer());
}

void SettingsPanel::ShowChosen(platform::Button* option, bool chosen) const {
    if (!option) return;
    // Face and caption are looked up separately, so an option lacking one still gets the other
    // coloured.
    if (auto* face = option->gameObject().GetComponent<platform::Image>())
        face->color = chosen ? chosenColor : otherColor;
    if (auto* caption = option->gameObject().GetComponentInChildren<platform::Text>(true))
        caption->color = chosen ? chosenTextColor : otherTextColor;
}

}  // namespace game
