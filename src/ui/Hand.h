// An on-screen hand that follows the pointer, pulses on every press (also while the game is
// paused, since it runs on real time) and is shown or hidden with the key H; it starts
// hidden. It is for showing the game to someone watching the screen, not a game control.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class Hand : public platform::Component {
  public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPulseSeconds = 0.1f;

    // How fast the hand catches up with the pointer: the share of the way it moves per
    // second of real time.
    float speed = 3.0f;
    // The object of the hand picture; its transform's position is a canvas point (the hand
    // lives in screen space).
    platform::Ref<platform::SceneObject> handTransform;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
