/*
 * Keeps the fill fraction within 0 to 1 and cuts a rectangle down to the filled part.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because clamp would let it through; infinities clamp to the ends.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

RectF Image::FilledRect(const RectF& full) const {
    if (type != Type::FILLED) return full;
    const float f = fillAmount_;
    switch (fillDirection) {
        case FillDirection::LEFT_TO_RIGHT:
            return {full.x, full.y, full.w * f, full.h};
        case FillDirection::RIGHT_TO_LEFT:
            // The right edge stays put: x 100, width 200 and fill 0.25 give x 250, width 50.
            return {full.xMax() - full.w * f, full.y, full.w * f, full.h};
        case FillDirection::TOP_TO_BOTTOM:
            return {full.x, full.y, full.w, full.h * f};
        case FillDirection::BOTTOM_TO_TOP:
            return {full.x, full.yMax() - full.h * f, full.w, full.h * f};
        case FillDirection::RADIAL:
            break;
    }
    return full;
}

}  // namespace platform
