/*
 * Accumulates the drift even without an image, and writes it as the texture rectangle's origin,
 * keeping its size.
 */
#include "ui/BackgroundMovement.h"

#include "platform/Time.h"

namespace game {

void BackgroundMovement::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    x += xSpeed * dt;
    y += ySpeed * dt;
    if (platform::RawImage* image = patternImage.Get()) {
        image->uvRect = {x, y, image->uvRect.w, image->uvRect.h};
    }
}

}  // namespace game
