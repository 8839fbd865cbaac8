// Hears the hit-frame event of the attack clip on a unit's animator and hands it to the
// unit's attack state, which delivers the blow.
#pragma once

#include "platform/AnimationEventReceiver.h"

namespace game {

class AttackAnimationReceiver : public platform::AnimationEventReceiver {
  public:
    // The event name the attack clips carry at their hit frame.
    static constexpr const char* kHitEvent = "AttackAnimationReceiver";

    void OnAnimationEvent(const std::string& eventName) override;
};

}  // namespace game
