// How a label is set: pixel size, weight, colour, alignment inside its box, wrapping and
// whether colour tags are interpreted.
#pragma once

#include "render/Color.h"

namespace render {

enum class HorizontalAlign { LEFT, CENTER, RIGHT };
enum class VerticalAlign { TOP, MIDDLE, BOTTOM };

struct TextStyle {
    float size = 32.0f;  // em height in pixels
    bool bold = false;
    Color color;
    HorizontalAlign horizontal = HorizontalAlign::LEFT;
    VerticalAlign vertical = VerticalAlign::TOP;
    bool wrap = false;  // break lines at spaces to fit the box width
    bool richText = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

}  // namespace render
