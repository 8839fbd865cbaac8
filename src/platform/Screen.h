// The size of the screen the game is drawn on, in pixels. The window keeps it current; a
// headless run keeps the canvas's reference size.
#pragma once

namespace platform {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace platform
