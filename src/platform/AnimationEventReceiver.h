// A component that hears the animation events of the animator on its own object, such as the
// hit frame of an attack clip.
#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

class AnimationEventReceiver : public Component {
  public:
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

}  // namespace platform
