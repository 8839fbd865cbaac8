// The most pixels the battlefield is drawn at on the software path. A larger window gets the
// world drawn at this size and scaled up, with the same shape as the window's, while the
// interface keeps the window's own pixels; a window within it draws the world at its size.
#pragma once

#include <glm/vec2.hpp>

namespace render {

class WorldResolution {
  public:
    static constexpr int DEFAULT_MAX_WIDTH = 1080;
    static constexpr int DEFAULT_MAX_HEIGHT = 1920;

    WorldResolution() = default;
    // Non-positive bounds count as 1.
    WorldResolution(int maxWidth, int maxHeight);

    int maxWidth() const { return maxWidth_; }
    int maxHeight() const { return maxHeight_; }
    // The size an area of width x height pixels is drawn at: itself when it fits the bounds,
    // otherwise shrunk evenly until it does (each side at least 1 pixel).
    glm::ivec2 For(int width, int height) const;

  private:
    int maxWidth_ = DEFAULT_MAX_WIDTH;
    int maxHeight_ = DEFAULT_MAX_HEIGHT;
};

}  // namespace render
