/*
 * Works out a button's state on demand from its flags and the enclosing canvas groups, so a change
 * there shows at the next call.
 */
#include "platform/Button.h"

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace platform {

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Image>();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

glm::vec4 Button::CurrentTint() const {
    // Disabled wins over pressed, so a button switched off while held shows the disabled colour.
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace platform
