#include "render/WorldResolution.h"

#include <algorithm>
#include <cmath>

namespace render {

WorldResolution::WorldResolution(int maxWidth, int maxHeight)
    : maxWidth_(std::max(1, maxWidth)), maxHeight_(std::max(1, maxHeight)) {}

glm::ivec2 WorldResolution::For(int width, int height) const {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width <= maxWidth_ && height <= maxHeight_) return {width, height};
    const double scale =
        std::min(static_cast<double>(maxWidth_) / width, static_cast<double>(maxHeight_) / height);
    // Rounded to the nearest pixel, the shape stays the window's within half a pixel; the
    // side that sets the scale lands on its bound exactly.
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(height * scale));
    return {std::clamp(w, 1, maxWidth_), std::clamp(h, 1, maxHeight_)};
}

}  // namespace render
