#include "ui/TabsController.h"

namespace game {

// Positions past either end land on that end (the transform clamps them).
void TabsController::SetTabFront(platform::SceneObject& tabObject) {
    tabObject.transform().SetSiblingIndex(tabCount);
}

}  // namespace game
