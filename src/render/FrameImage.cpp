/*
 * Owns a texture created elsewhere, lends out its pixels between Lock and Unlock, and destroys it
 * at the end.
 */
#include "render/FrameImage.h"

#include <SDL2/SDL.h>

namespace render {

FrameImage::FrameImage(SDL_Texture* texture, int width, int height, std::uint64_t serial)
    : texture_(texture), width_(width), height_(height), serial_(serial) {}

FrameImage::~FrameImage() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::uint8_t* FrameImage::Lock(int& pitch) {
    void* pixels = nullptr;
    // Null locks the whole texture; SDL does not promise its old pixels here, so every one must be
    // written.
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    return static_cast<std::uint8_t*>(pixels);
}

void FrameImage::Unlock() { SDL_UnlockTexture(texture_); }

}  // namespace render
