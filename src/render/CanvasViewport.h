// Where the portrait canvas of 1080 x 1920 units sits in a window of any size: scaled evenly
// to fit and centred, with bars left over at the sides or the ends. The battlefield is drawn
// in the same rectangle, so the world and the UI line up whatever shape the window has.
#pragma once

#include <glm/vec2.hpp>

#include "platform/RectF.h"
#include "render/RectF.h"

namespace render {

class CanvasViewport {
  public:
    static constexpr float CANVAS_WIDTH = 1080.0f;
    static constexpr float CANVAS_HEIGHT = 1920.0f;

    CanvasViewport() : CanvasViewport(540, 960) {}
    CanvasViewport(int windowWidth, int windowHeight);

    // Window pixels per canvas unit.
    float scale() const { return scale_; }
    // The canvas's rectangle in window pixels.
    RectF viewport() const { return viewport_; }
    glm::vec2 ToWindow(glm::vec2 canvasPoint) const;
    RectF ToWindow(const platform::RectF& canvasRect) const;
    glm::vec2 ToCanvas(glm::vec2 windowPoint) const;

  private:
    float scale_ = 0.5f;
    RectF viewport_;
};

}  // namespace render
