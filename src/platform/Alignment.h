// How content sits inside a rectangle, shared by text labels and layout lists.
#pragma once

namespace platform {

enum class HorizontalAlign { LEFT, CENTER, RIGHT };
enum class VerticalAlign { TOP, MIDDLE, BOTTOM };

// 0 for the start edge, 0.5 for the middle, 1 for the end edge.
inline float AlignFactor(HorizontalAlign a) {
    return a == HorizontalAlign::LEFT ? 0.0f : a == HorizontalAlign::CENTER ? 0.5f : 1.0f;
}
inline float AlignFactor(VerticalAlign a) {
    return a == VerticalAlign::TOP ? 0.0f : a == VerticalAlign::MIDDLE ? 0.5f : 1.0f;
}

}  // namespace platform
