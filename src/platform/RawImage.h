// A UI picture drawn straight from a texture (by key) through a texture rectangle in texture
// units; a rectangle beyond 0..1 repeats the texture, which is how patterns scroll.
#pragma once

#include <string>

#include "platform/Graphic.h"
#include "platform/RectF.h"

namespace platform {

class RawImage : public Graphic {
  public:
    std::string texture;
    RectF uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
