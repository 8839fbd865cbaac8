// Lets the pointer set a Slider on the same object: a press on the slider (the top-most
// graphic under the pointer is the slider's or one of its children's) moves the value to the
// pressed point, and the value follows the pointer until it is released.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class SliderDrag : public Component {
  public:
    void OnUpdate() override;
    bool dragging() const { return dragging_; }

  private:
    bool Hits(glm::vec2 canvasPoint);
    void MoveTo(glm::vec2 canvasPoint);

    bool dragging_ = false;
};

}  // namespace platform
