// Marks the root of a screen-space UI tree. Every canvas spans the whole reference screen of
// 1080 x 1920 canvas units, scaled to the window; higher sort orders draw on top.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RectF.h"

namespace platform {

class Canvas : public Component {
  public:
    static inline const glm::vec2 referenceSize{1080.0f, 1920.0f};
    static RectF FullRect() { return {0.0f, 0.0f, referenceSize.x, referenceSize.y}; }

    int sortOrder = 0;
};

}  // namespace platform
