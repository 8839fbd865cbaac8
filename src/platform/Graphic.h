// Base of every UI element that draws something (images, raw images, text labels): a colour
// and whether it catches taps. The UI system draws and hit-tests graphics in one order.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    // Only raycast targets catch taps; the others let them through to what lies beneath.
    bool raycastTarget = true;
};

}  // namespace platform
