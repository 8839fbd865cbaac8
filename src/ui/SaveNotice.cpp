/*
 * On every update, turns the store's failure text into a shown or hidden panel, touching the label
 * and panel only when they differ from what is wanted.
 */
#include "ui/SaveNotice.h"

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

void SaveNotice::OnUpdate() {
    const std::string& why = scene().prefs().saveFailure();
    if (platform::Text* text = label.Get()) {
        const std::string message = why.empty() ? "" : Message(why);
        if (text->text != message) text->text = message;
    }
    if (platform::SceneObject* shown = panel.Get()) {
        if (shown->activeSelf() != !why.empty()) shown->SetActive(!why.empty());
    }
}

}  // namespace game
