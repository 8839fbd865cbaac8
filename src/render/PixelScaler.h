// Stretches a picture of 32-bit pixels over a larger one by bilinear filtering, area by area:
// every output pixel depends on its own position only, so the areas a frame rewrites come out
// exactly as one scale of the whole picture would draw them. The four bytes of a pixel are
// mixed alike, whatever channels they hold.
#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace render {

class PixelScaler {
  public:
    PixelScaler() = default;
    // Both sizes at least 1 x 1.
    PixelScaler(glm::ivec2 from, glm::ivec2 to);

    glm::ivec2 from() const { return from_; }
    glm::ivec2 to() const { return to_; }
    // Writes the pixels of `area` (cut to the output) of the output picture.
    void Scale(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch,
               SDL_Rect area);
    // The output pixels that read any input pixel of `changed`; empty (w or h 0) when none do.
    SDL_Rect Reach(SDL_Rect changed) const;

  private:
    // An output column or row: the two input ones it mixes, and the second's weight in 256ths.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    static std::vector<Tap> Taps(int from, int to);
    // The output span [first, last] whose taps read any input in [begin, end).
    static SDL_Point Span(const std::vector<Tap>& taps, int begin, int end);

    glm::ivec2 from_{1, 1};
    glm::ivec2 to_{1, 1};
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    std::vector<std::uint32_t> row_;  // the two input rows an output row reads, mixed
};

}  // namespace render
