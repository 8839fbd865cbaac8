// Scrolls the repeating background pattern: the texture rectangle of its raw image drifts by
// a fixed speed per second of game time, so the pattern stops while the game is paused.
#pragma once

#include "platform/Component.h"
#include "platform/RawImage.h"
#include "platform/Ref.h"

namespace game {

class BackgroundMovement : public platform::Component {
  public:
    platform::Ref<platform::RawImage> patternImage;
    float xSpeed = 0.1f;  // texture widths per second
    float ySpeed = 0.1f;

    void OnUpdate() override;

    float GetX() const { return x; }
    float GetY() const { return y; }

  private:
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace game
