/*
 * Lays out the settings panel under the canvas and hands its SettingsPanel component the sliders,
 * labels, option buttons and colours it works with. VolumeRow makes one volume row and gives back
 * its slider, with the percentage label passed out through a reference. Only the close button and
 * the gear on the home panel are subscribed here; the sliders and options are just stored in the
 * component's fields, which have to be filled before the panel first opens.
 */
#include "scene/SettingsPanelBuilder.h"

#include <string>

#include "platform/SliderDrag.h"
#include "scene/UiBuilder.h"
#include "ui/GameSettings.h"
#include "ui/SettingsPanel.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::SceneObject;

constexpr glm::vec4 kDim = Palette::kModalDim;
constexpr glm::vec4 kPlate = Palette::kModalPlate;
constexpr glm::vec4 kControl = Palette::kModalControl;
// The chosen option gets a light face, so its caption changes to the dark kInk to stay readable.
constexpr glm::vec4 kChosen{0.98f, 0.85f, 0.55f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.15f, 1.0f};
constexpr glm::vec4 kClose{0.20f, 0.32f, 0.60f, 1.0f};
// On the 920-wide plate this leaves 80 at each side, so a handle centred on the slider's end,
// reaching 40 past it, stays on the plate.
constexpr glm::vec2 kSliderSize{760.0f, 100.0f};

// A volume row: its name and percentage above a slider the pointer drags. The slider's object
// is the whole hit area; the track, fill and handle are drawn thinner inside it.
platform::Slider* VolumeRow(SceneObject* plate, const std::string& name, const std::string& title,
                            float y, platform::Text*& valueText) {
    // The title takes y - 40 to y + 40 and the slider y + 50 to y + 150, so rows 230 apart leave
    // 40 between one slider and the next title.
    UiBuilder::Label(plate, name + "Title", Anchors::At(0.0f, 0.0f, {280, y}, {440, 80}), title, 56,
                     Palette::kText, HorizontalAlign::LEFT, true);
    valueText =
        UiBuilder::Label(plate, name + "Value", Anchors::At(1.0f, 0.0f, {-170, y}, {240, 80}), "",
                         56, Palette::kMuted, HorizontalAlign::RIGHT, true);
    platform::Image* hit =
        UiBuilder::Image(plate, name + "Slider", Anchors::At(0.5f, 0.0f, {0, y + 100}, kSliderSize),
                         "", glm::vec4(0.0f));
    SceneObject* slider = Obj(hit);
    // Insets of 32 leave 36 of the slider's 100 height. The fill has the same insets and is added
    // later, so it covers the track exactly where it reaches.
    UiBuilder::Decor(slider, name + "Track", {{0, 0}, {1, 1}, {0, 32}, {0, -32}}, "rounded",
                     Palette::kBar);
    platform::Image* fill = UiBuilder::Decor(
        slider, name + "Fill", {{0, 0}, {1, 1}, {0, 32}, {0, -32}}, "rounded", Palette::kAccent);
    // Insets of 10 make the handle 80 high, and the offsets of 40 make it 80 wide once its left
    // and right anchors meet.
    platform::Image* handle = UiBuilder::Decor(
        slider, name + "Handle", {{0, 0}, {1, 1}, {-40, 10}, {40, -10}}, "circle", Palette::kText);
    auto* s = slider->AddComponent<platform::Slider>();
    s->SetFillRect(fill->gameObject().GetComponent<platform::UiRect>());
    s->SetHandleRect(handle->gameObject().GetComponent<platform::UiRect>());
    slider->AddComponent<platform::SliderDrag>();
    return s;
}

}  // namespace

SettingsPanel* SettingsPanelBuilder::Build(SceneObject* canvas, SceneObject* homePanel,
                                           GameSettings* settings) {
    SceneObject* backdrop = Obj(UiBuilder::Dimming(canvas, "SettingsPanel", kDim));
    // Hidden before its component is added, so the panel wires itself at its first opening.
    backdrop->SetActive(false);
    SceneObject* plate =
        Obj(UiBuilder::Image(backdrop, "SettingsPlate",
                             Anchors::At(0.5f, 0.5f, {0, -40}, {920, 1320}), "panel", kPlate));
    UiBuilder::Label(plate, "SettingsTitle", Anchors::At(0.5f, 0.0f, {0, 110}, {800, 120}),
                     "SETTINGS", 84, Palette::kAccent, HorizontalAlign::CENTER, true);

    auto* panel = backdrop->AddComponent<SettingsPanel>();
    panel->settings = settings;
    platform::Text* musicValue = nullptr;
    platform::Text* effectsValue = nullptr;
    panel->musicSlider = VolumeRow(plate, "MusicVolume", "Music", 260, musicValue);
    panel->effectsSlider = VolumeRow(plate, "EffectsVolume", "Effects", 490, effectsValue);
    panel->musicValueText = musicValue;
    panel->effectsValueText = effectsValue;

    UiBuilder::Label(plate, "BattleSpeedTitle", Anchors::At(0.0f, 0.0f, {280, 730}, {440, 80}),
                     "Battle speed", 56, Palette::kText, HorizontalAlign::LEFT, true);
    // The options share one object name, so the index tells them apart: option i stands for
    // kSpeeds[i]. The 1 subtracted centres a row of three, at -250, 0 and 250, with gaps of 30
    // between the 220-wide buttons; another count needs another offset.
    for (std::size_t i = 0; i < SettingsPanel::kSpeedCount; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 250.0f;
        platform::Button* option =
            UiBuilder::Button(plate, "SpeedOption", Anchors::At(0.5f, 0.0f, {x, 850}, {220, 120}),
                              GameSettings::SpeedText(GameSettings::kSpeeds[i]), 60, kControl);
        panel->speedOptions[i] = option;
    }
    // Wider than the titles above for its longer text, with the centre moved so the left edge
    // stays at 60: 460 - 400, as 280 - 220 is.
    UiBuilder::Label(plate, "RendererTitle", Anchors::At(0.0f, 0.0f, {460, 980}, {800, 80}),
                     "Drawn by (next start)", 56, Palette::kText, HorizontalAlign::LEFT, true);
    // Option i stands for kAll[i]. Three 250-wide buttons at steps of 270 take 790 of the plate's
    // 920.
    for (std::size_t i = 0; i < SettingsPanel::kRendererCount; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 270.0f;
        const render::RendererChoice::Kind kind = render::RendererChoice::kAll[i];
        platform::Button* option = UiBuilder::Button(
            plate, "RendererOption", Anchors::At(0.5f, 0.0f, {x, 1090}, {250, 120}),
            render::RendererChoice::Title(kind), 44, kControl);
        panel->rendererOptions[i] = option;
    }
    panel->chosenColor = kChosen;
    panel->otherColor = kControl;
    panel->chosenTextColor = kInk;
    panel->otherTextColor = Palette::kText;

    UiBuilder::Button(plate, "SettingsCloseButton", Anchors::At(0.5f, 1.0f, {0, -90}, {440, 140}),
                      "CLOSE", 60, kClose)
        ->onClick.Subscribe(panel, &SettingsPanel::Close);

    // Over the right end of the top bar, clear of the coin counter.
    platform::Button* gear =
        UiBuilder::Button(homePanel, "SettingsButton",
                          Anchors::At(1.0f, 0.0f, {-85, 75}, {120, 120}), "", 0, kControl);
    gear->onClick.Subscribe(panel, &SettingsPanel::Open);
    UiBuilder::Decor(Obj(gear), "SettingsIcon", Anchors::Fill(14), "gear");
    return panel;
}

}  // namespace game
