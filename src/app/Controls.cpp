#include "app/Controls.h"

#include "platform/Button.h"
#include "platform/ScrollView.h"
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

Controls::TapResult Controls::Tap(platform::Scene& scene, const std::string& name, int index) {
    platform::SceneObject* target = FindButtonObject(scene, name, index);
    if (!target) return TapResult::NOT_FOUND;
    if (!IsLive(*target)) return TapResult::NOT_INTERACTABLE;
    // A finger scrolls a card into sight before it taps it.
    platform::ScrollView::RevealInParents(*target);
    scene.System<platform::UiSystem>().QueueClick(*target->GetComponent<platform::Button>());
    return TapResult::CLICKED;
}

}  // namespace game
