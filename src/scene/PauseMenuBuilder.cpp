/*
 * Wires one PauseMenu to a modal panel under the canvas and to two buttons on the battle
 * interface. The menu is made first, because the buttons subscribe its methods as their handlers.
 * Choice makes each button of the plate and hands it back for that. TuckUnderResults comes last:
 * it needs the two finished buttons, and it links them only to the result panels it finds at that
 * moment, so those must be built before this runs.
 */
#include "scene/PauseMenuBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "scene/UiBuilder.h"
#include "ui/BattleSpeedButton.h"
#include "ui/GameSettings.h"
#include "ui/HideWhileShown.h"
#include "ui/PauseMenu.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::SceneObject;

constexpr glm::vec4 kDim = Palette::kModalDim;
constexpr glm::vec4 kPlate = Palette::kModalPlate;
constexpr glm::vec4 kControl = Palette::kModalControl;
// Dark enough faces that their white captions read.
constexpr glm::vec4 kContinue{0.12f, 0.45f, 0.20f, 1.0f};
constexpr glm::vec4 kRestart{0.20f, 0.32f, 0.60f, 1.0f};
constexpr glm::vec4 kHome{0.60f, 0.16f, 0.16f, 1.0f};
constexpr glm::vec2 kChoiceSize{620.0f, 140.0f};

// `note`, when given, is set to the line under the button.
platform::Button* Choice(SceneObject* plate, const std::string& name, const std::string& caption,
                         const std::string& note, float y, glm::vec4 color,
                         platform::Text** noteLabel = nullptr) {
    platform::Button* button = UiBuilder::Button(
        plate, name, Anchors::At(0.5f, 0.0f, {0, y}, kChoiceSize), caption, 64, color);
    // An empty note makes no label and leaves `noteLabel` untouched, so a caller that wants the
    // label must pass some text. The button reaches 70 below its centre and the 60-high line
    // starts at 78, a gap of 8.
    if (!note.empty()) {
        platform::Text* label =
            UiBuilder::Label(plate, name + "Note", Anchors::At(0.5f, 0.0f, {0, y + 108}, {760, 60}),
                             note, 36, Palette::kMuted, HorizontalAlign::CENTER);
        if (noteLabel) *noteLabel = label;
    }
    return button;
}

// The battle's own controls sit under its result panels and go while one is up, as the cards
// and the retreat button do: nothing of the battle shows over a result.
void TuckUnderResults(SceneObject* battleInterface, const std::vector<SceneObject*>& controls) {
    std::vector<HideWhileShown*> panels;
    battleInterface->GetComponentsInChildren(panels, true);
    int below = static_cast<int>(battleInterface->transform().children().size());
    for (HideWhileShown* panel : panels) {
        // Only a direct child's index counts, as a nested panel's index is among other siblings;
        // the nested one still gets the controls to hide.
        const platform::Transform& t = panel->transform();
        if (t.parent() == &battleInterface->transform())
            below = std::min(below, t.GetSiblingIndex());
        for (SceneObject* control : controls) {
            // The first panel's pass adds the group and later passes find it, so a control has one
            // group shared by all the panels.
            auto* group = control->GetComponent<platform::CanvasGroup>();
            if (!group) group = control->AddComponent<platform::CanvasGroup>();
            panel->hidden.emplace_back(group);
        }
    }
    // The controls are the newest children, so moving them down pushes the panels up. Of ten
    // children, with panels at 5 and 7 and controls at 8 and 9, the controls land at 5 and 6 and
    // the panels at 7 and 9.
    for (SceneObject* control : controls) control->transform().SetSiblingIndex(below++);
}

}  // namespace

PauseMenu* PauseMenuBuilder::Build(platform::Scene& scene, SceneObject* canvas,
                                   SceneObject* battleInterface, GameSettings* settings) {
    // On an object of its own, so hiding the panel does not switch the menu off with it.
    auto* menu = scene.CreateObject("PauseMenu")->AddComponent<PauseMenu>();
    menu->battleInterface = battleInterface;
    menu->battleControls = battleInterface->AddComponent<platform::CanvasGroup>();

    SceneObject* backdrop = Obj(UiBuilder::Dimming(canvas, "PausePanel", kDim));
    SceneObject* plate = Obj(UiBuilder::Image(
        backdrop, "PausePlate", Anchors::At(0.5f, 0.5f, {0, 0}, {860, 1000}), "panel", kPlate));
    UiBuilder::Label(plate, "PauseTitle", Anchors::At(0.5f, 0.0f, {0, 120}, {760, 120}), "PAUSED",
                     92, Palette::kAccent, HorizontalAlign::CENTER, true);
    Choice(plate, "ContinueButton", "CONTINUE", "", 300, kContinue)
        ->onClick.Subscribe(menu, &PauseMenu::Continue);
    Choice(plate, "PauseRestartButton", "RESTART", "This battle's coins are lost", 500, kRestart)
        ->onClick.Subscribe(menu, &PauseMenu::Restart);
    platform::Text* homeNote = nullptr;
    // 240 below restart rather than 200, since restart's note ends at 638 and this button starts
    // at 670.
    Choice(plate, "PauseHomeButton", "HOME", PauseMenu::HomeNoteText(0.0f), 740, kHome, &homeNote)
        ->onClick.Subscribe(menu, &PauseMenu::Home);
    menu->homeNote = homeNote;
    backdrop->SetActive(false);
    menu->panel = backdrop;

    platform::Button* pause =
        UiBuilder::Button(battleInterface, "PauseButton",
                          Anchors::At(1.0f, 0.0f, {-65, 75}, {100, 100}), "", 0, kControl);
    pause->onClick.Subscribe(menu, &PauseMenu::Pause);
    UiBuilder::Decor(Obj(pause), "PauseIcon", Anchors::Fill(16), "pause");

    // Pause spans 15 to 115 from the right edge and this button 125 to 235, so 10 stays between
    // them.
    platform::Button* speed =
        UiBuilder::Button(battleInterface, "SpeedButton",
                          Anchors::At(1.0f, 0.0f, {-180, 75}, {110, 100}), "", 0, kControl);
    auto* speedControl = Obj(speed)->AddComponent<BattleSpeedButton>();
    speedControl->settings = settings;
    speedControl->button = speed;
    speedControl->label = UiBuilder::Label(Obj(speed), "SpeedButtonLabel", Anchors::Fill(6), "", 48,
                                           Palette::kText, HorizontalAlign::CENTER, true);
    TuckUnderResults(battleInterface, {Obj(speed), Obj(pause)});
    return menu;
}

}  // namespace game
