// A picture of the frame's own pixel format that the game writes itself (the battlefield drawn
// at a smaller size and scaled up), copied onto the frame by Painter::DrawImage. It lives on
// the painter's renderer and must go before the painter does.
#pragma once

#include <cstdint>

struct SDL_Texture;

namespace render {

class FrameImage {
  public:
    FrameImage(SDL_Texture* texture, int width, int height, std::uint64_t serial);
    ~FrameImage();
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* texture() const { return texture_; }
    // Tells this picture apart from a later one at the same address.
    std::uint64_t serial() const { return serial_; }
    // The pixels to write, row by row `pitch` bytes apart, until Unlock; null when SDL
    // cannot give them.
    std::uint8_t* Lock(int& pitch);
    void Unlock();

  private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace render
