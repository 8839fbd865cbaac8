/*
 * Keeps one scroll offset and turns it into the content rectangle's vertical offsets. Drags, the
 * wheel and reveals all pass through ScrollTo, which clamps the offset before Apply writes it.
 * OnUpdate handles the frame's pointer events before it reads the pointer position, so a drag is
 * measured from the latest press.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/LayoutList.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

namespace platform {

// A window 600 high over content 1000 high gives 400; a missing rectangle on either side gives 0,
// which pins the view at the top.
float ScrollView::MaxScroll() const {
    const UiRect* window = gameObject().GetComponent<UiRect>();
    const UiRect* inside = content ? content->GetComponent<UiRect>() : nullptr;
    if (!window || !inside) return 0.0f;
    return std::max(0.0f, inside->LayoutRect().h - window->LayoutRect().h);
}

void ScrollView::ScrollTo(float y) {
    scroll_ = std::clamp(y, 0.0f, MaxScroll());
    Apply();
}

void ScrollView::Apply() {
    UiRect* inside = content ? content->GetComponent<UiRect>() : nullptr;
    if (!inside) return;
    // Both offsets are set from this height, so scrolling shifts the content without resizing it.
    const float height = inside->sizeDelta().y;
    inside->offsetMin.y = -scroll_;
    inside->offsetMax.y = -scroll_ + height;
}

void ScrollView::Reveal(const SceneObject& object) {
    if (!content || !object.transform().IsChildOf(content->transform())) return;
    // The list may have grown or been refilled since it was last laid out.
    if (auto* list = content->GetComponent<LayoutList>()) list->Rebuild();
    // Clamps to the rebuilt height and moves the content before the rectangles below are measured.
    ScrollTo(scroll_);
    const RectF window = UiRect::CanvasRectOf(gameObject());
    const RectF target = UiRect::CanvasRectOf(object);
    if (target.y < window.y || target.h > window.h) {
        ScrollTo(scroll_ - (window.y - target.y));
    } else if (target.yMax() > window.yMax()) {
        // With the window spanning 0 to 600 and the target 500 to 750, this adds 150.
        ScrollTo(scroll_ + (target.yMax() - window.yMax()));
    }
}

void ScrollView::RevealInParents(const SceneObject& object) {
    // Inner views move first, so an outer one measures the object where they left it.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        for (ScrollView* view : t->gameObject().GetComponents<ScrollView>()) {
            if (view->enabled()) view->Reveal(object);
        }
    }
}

bool ScrollView::Hits(glm::vec2 canvasPoint) const {
    if (!UiRect::CanvasRectOf(gameObject()).Contains(canvasPoint)) return false;
    const Graphic* hit = scene().System<UiSystem>().Raycast(canvasPoint);
    // A graphic from elsewhere lying over the window keeps the press from starting a drag.
    return hit && hit->transform().IsChildOf(transform());
}

void ScrollView::OnUpdate() {
    const Input& input = scene().input();
    for (const Input::PointerEvent& e : input.pointerEvents()) {
        if (e.down) {
            tracking_ = Hits(e.position);
            dragging_ = false;
            pressAt_ = e.position;
            pressScroll_ = scroll_;
        } else {
            tracking_ = dragging_ = false;
        }
    }
    if (tracking_ && input.GetPointer()) {
        const float moved = input.pointerPosition().y - pressAt_.y;
        if (!dragging_ && std::abs(moved) > dragThreshold) {
            dragging_ = true;
            // From here the press scrolls: its release must not click the card it began on.
            scene().System<UiSystem>().CancelPress();
        }
        // Measured from the press, not the last frame: pressed at scroll 100 and moved by -50, the
        // view stands at 150.
        if (dragging_) ScrollTo(pressScroll_ - moved);
    }
    // The wheel scrolls the view the pointer is over.
    if (input.wheel() != 0.0f && !dragging_ &&
        UiRect::CanvasRectOf(gameObject()).Contains(input.pointerPosition()))
        ScrollTo(scroll_ + input.wheel());
    // A list that shrank (a card equipped away) never leaves the content hanging above it.
    if (scroll_ > MaxScroll()) ScrollTo(scroll_);
}

}  // namespace platform
