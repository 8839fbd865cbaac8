/*
 * Moves, pulses and toggles one picture from the scene's input, once per frame.
 */
#include "ui/Hand.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

namespace game {

void Hand::OnStart() {
    if (handTransform) handTransform->SetActive(false);
}

void Hand::OnUpdate() {
    platform::SceneObject* picture = handTransform.Get();
    if (!picture) return;
    platform::Transform* hand = &picture->transform();
    const platform::Input& input = scene().input();
    if (input.GetPointerDown()) {
        auto& tweens = scene().System<platform::TweenManager>();
        // A press cuts the last pulse short where it stands and starts a fresh one.
        tweens.Kill(*hand, false);
        // The yoyo returns to the scale it began from, so without this reset a press at 0.95 would
        // leave the hand at 0.95.
        hand->localScale = glm::vec3(1.0f);
        tweens.Scale(*hand, kPressedScale, kPulseSeconds)
            .SetLoops(2, platform::LoopType::YOYO)
            .SetUpdate(true);
    } else if (input.GetKeyDown(platform::Key::H)) {
        picture->SetActive(!picture->activeSelf());
    }

    // At speed 3, a 1/60 s frame covers 0.05 of the remaining way. The upper limit makes a frame
    // longer than a third of a second land on the pointer instead of passing it.
    const float t = std::clamp(platform::Time::unscaledDeltaTime() * speed, 0.0f, 1.0f);
    const glm::vec2 position(hand->localPosition.x, hand->localPosition.y);
    const glm::vec2 moved = position + (input.pointerPosition() - position) * t;
    hand->localPosition.x = moved.x;
    hand->localPosition.y = moved.y;
}

}  // namespace game
