/*
 * Fits the canvas into a window at one even scale and converts points and rectangles between the
 * two.
 */
#include "render/CanvasViewport.h"

#include <algorithm>

namespace render {

CanvasViewport::CanvasViewport(int windowWidth, int windowHeight) {
    // At least one pixel each way keeps the scale above zero, since ToCanvas divides by it.
    float w = static_cast<float>(std::max(1, windowWidth));
    float h = static_cast<float>(std::max(1, windowHeight));
    // The tighter axis wins: a 1080 x 1080 window gives min(1, 0.5625), so the canvas is 607.5
    // wide with 236.25 left over on each side.
    scale_ = std::min(w / CANVAS_WIDTH, h / CANVAS_HEIGHT);
    float vw = CANVAS_WIDTH * scale_;
    float vh = CANVAS_HEIGHT * scale_;
    viewport_ = {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

glm::vec2 CanvasViewport::ToWindow(glm::vec2 canvasPoint) const {
    return viewport_.Min() + canvasPoint * scale_;
}

RectF CanvasViewport::ToWindow(const platform::RectF& canvasRect) const {
    glm::vec2 corner = ToWindow(glm::vec2(canvasRect.x, canvasRect.y));
    return {corner.x, corner.y, canvasRect.w * scale_, canvasRect.h * scale_};
}

glm::vec2 CanvasViewport::ToCanvas(glm::vec2 windowPoint) const {
    return (windowPoint - viewport_.Min()) / scale_;
}

}  // namespace render
