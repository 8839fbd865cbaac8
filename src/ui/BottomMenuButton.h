// One button of the bottom menu. The buttons behave as one radio group: selecting one tells
// every other to drop its selected look through the menu shell's event.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class BottomMenuButton : public platform::Component {
  public:
    // The selected look of this button.
    platform::Ref<platform::SceneObject> focusedButton;
    // Whether this button is the selected one.
    bool active = false;

    void OnEnable() override;

    // Bound to the button's click.
    void ClickButton();
    // Heard from the menu shell when any bottom button is selected.
    void CloseButton();
};

}  // namespace game
