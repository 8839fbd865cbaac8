#include "app/Controls.h"

#include "platform/Button.h"
#include "platform/UiSystem.h"

namespace game {

platform::SceneObject* Controls::FindButtonObject(platform::Scene& scene, const std::string& name,
                                                  int index) {
    platform::SceneObject* found = nullptr;
    int seen = 0;
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        if (found || o.name != name || !o.activeInHierarchy()) return;
        if (!o.GetComponent<platform::Button>()) return;
        if (seen++ == index) found = &o;
    });
    return found;
}

bool Controls::IsLive(platform::SceneObject& buttonObject) {
    auto* button = buttonObject.GetComponent<platform::Button>();
    return button && button->IsInteractable() && button->isActiveAndEnabled();
}

int Controls::IndexOf(platform::Scene& scene, const platform::SceneObject& buttonObject) {
    if (!buttonObject.activeInHierarchy() || !buttonObject.GetComponent<platform::Button>())
        return -1;
    int found = -1;
    int seen = 0;
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        if (found >= 0 || o.name != buttonObject.name || !o.activeInHierarchy()) return;
        if (!o.GetComponent<platform::Button>()) return;
        if (&o == &buttonObject) found = seen;
        ++seen;
    });
    return found;
}

Controls::TapResult Controls::Tap(platform::Scene& scene, const std::string& name, int index,
                                  std::string* coverName) {
    platform::SceneObject* target = FindButtonObject(scene, name, index);
    if (!target) return TapResult::NOT_FOUND;
    auto& ui = scene.System<platform::UiSystem>();
    auto& button = *target->GetComponent<platform::Button>();
    // The finger meets the panel before it can tell whether the control under it would work.
    if (platform::SceneObject* cover = ui.CoverOver(button)) {
        if (coverName) *coverName = cover->name;
        return TapResult::COVERED;
    }
    if (!IsLive(*target)) return TapResult::NOT_INTERACTABLE;
    ui.QueueClick(button);
    return TapResult::CLICKED;
}

}  // namespace game
