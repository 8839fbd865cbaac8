// A tappable UI control. A click runs the onClick bindings in the order they were bound, but
// only while the button is interactable (its own flag and every enclosing canvas group) and
// active. Its tint (normal, pressed, disabled) colours its target graphic when drawn.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"

namespace platform {

class Button : public Component {
  public:
    bool interactable = true;
    Event<> onClick;

    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic the tint applies to; when unset, the Image on this object.
    Ref<Graphic> targetGraphic;
    // Whether a click plays the UI's tap sound; off for a control that sounds its own.
    bool tapSound = true;

    Graphic* TargetGraphic() const;
    bool IsInteractable() const;
    glm::vec4 CurrentTint() const;
    // Runs the bindings if the button can be clicked; returns whether it did.
    bool Click();

    // Held down by the pointer (set by the UI system between press and release).
    bool pressed() const { return pressed_; }
    void SetPressed(bool value) { pressed_ = value; }

  private:
    bool pressed_ = false;
};

}  // namespace platform
