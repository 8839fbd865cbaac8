/*
 * Turns pointer events into slider values. OnUpdate replays the frame's presses and releases in
 * order, with Hits deciding whether a press starts a drag and MoveTo turning the point into a
 * fraction of the bar. The drag flag carries over between frames, so once a drag has begun the
 * pointer may leave the bar and still steer it.
 */
#include "platform/SliderDrag.h"

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

namespace platform {

bool SliderDrag::Hits(glm::vec2 canvasPoint) {
    if (!CanvasGroup::EffectiveInteractable(gameObject())) return false;
    const Graphic* hit = scene().System<UiSystem>().Raycast(canvasPoint);
    if (!hit) return false;
    return hit->transform().IsChildOf(transform());
}

void SliderDrag::MoveTo(glm::vec2 canvasPoint) {
    Slider* slider = gameObject().GetComponent<Slider>();
    if (!slider) return;
    const RectF rect = UiRect::CanvasRectOf(gameObject());
    float n = 0.0f;
    switch (slider->direction()) {
        case Slider::Direction::LEFT_TO_RIGHT:
        case Slider::Direction::RIGHT_TO_LEFT:
            // A bar without width has no fraction to compute, so the value stays as it was.
            if (rect.w <= 0.0f) return;
            n = (canvasPoint.x - rect.x) / rect.w;
            break;
        case Slider::Direction::TOP_TO_BOTTOM:
        case Slider::Direction::BOTTOM_TO_TOP:
            if (rect.h <= 0.0f) return;
            n = (canvasPoint.y - rect.y) / rect.h;
            break;
    }
    // A reversed bar counts from its far edge.
    if (slider->direction() == Slider::Direction::RIGHT_TO_LEFT ||
        slider->direction() == Slider::Direction::BOTTOM_TO_TOP)
        n = 1.0f - n;
    // A point beyond either end gives a fraction outside 0 to 1, which the slider clamps, so the
    // value rests at that end.
    slider->SetNormalizedValue(n);
}

void SliderDrag::OnUpdate() {
    const Input& input = scene().input();
    // A press and its release may fall into one frame (a quick tap): both move the value.
    for (const Input::PointerEvent& e : input.pointerEvents()) {
        if (e.down) {
            dragging_ = Hits(e.position);
            if (dragging_) MoveTo(e.position);
        } else if (dragging_) {
            MoveTo(e.position);
            dragging_ = false;
        }
    }
    // Follows movement that came without a press or release; a drag released in the loop above is
    // already over.
    if (dragging_ && input.GetPointer()) MoveTo(input.pointerPosition());
}

}  // namespace platform
