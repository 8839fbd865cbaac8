// Brings a tab to the front: the tab is moved to a fixed sibling position under its parent,
// so it draws above the tabs placed before that position.
#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace game {

class TabsController : public platform::Component {
  public:
    // The sibling position a tab is moved to.
    int tabCount = 0;

    // Bound to the tab buttons.
    void SetTabFront(platform::SceneObject& tabObject);
};

}  // namespace game
