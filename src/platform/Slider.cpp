/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill and handle. Changes to
 * the value, the limits or the rounding all pass through Set, which clamps, stores, redraws and
 * then notifies. Direction and rectangle changes only redraw, since they leave the value alone.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Clamp(float v) const {
    // A range given the wrong way round still holds the value between its ends.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN must go before the clamp, which would let it through; it also never equals itself, so
    // Set would see a change each time.
    if (std::isnan(v)) v = minValue_;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value and anchors.
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    // Lowering the maximum from 10 to 5 pulls a value of 8 down to 5 and notifies; a value of 3
    // stays, but its fill grows from 0.3 to 0.6.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(minValue_ + std::clamp(n, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::SetFillRect(UiRect* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        direction_ == Direction::LEFT_TO_RIGHT || direction_ == Direction::RIGHT_TO_LEFT;
    const bool reversed =
        direction_ == Direction::RIGHT_TO_LEFT || direction_ == Direction::BOTTOM_TO_TOP;
    const int axis = horizontal ? 0 : 1;
    // Along the axis, the fill covers [start, value]; across it, the whole bar.
    if (UiRect* fill = fillRect_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed) {
            // At n = 0.25 a reversed fill covers 0.75 to 1.
            lo[axis] = 1.0f - n;
        } else {
            hi[axis] = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (UiRect* handle = handleRect_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

}  // namespace platform
