// Keeps each UI picture's finished triangles (its sprite's shape, filled, turned and graded)
// from one frame to the next while everything they are made from is unchanged: a screen of
// still buttons and panels then costs a compare a picture instead of building every rounded
// corner again. Only what the drawing reads is kept; the pictures not drawn in a frame are
// forgotten after it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Color.h"
#include "render/ColorGrade.h"
#include "render/RectF.h"

namespace render {

class Shape2D;

class ImageCache {
  public:
    // Everything a picture's triangles are made from: equal inputs build equal triangles.
    struct Inputs {
        std::string sprite;
        RectF rect;  // in window pixels, squared when the picture keeps its aspect
        Color color;
        float unit = 1.0f;  // window pixels a canvas unit
        int fill = -1;      // the fill direction, -1 when the picture is not filled
        float fillAmount = 1.0f;
        RectF filledPart;  // the part a straight fill keeps
        float turn = 0.0f;
        ColorGrade grade;
        bool operator==(const Inputs&) const = default;
    };

    // Off, nothing is kept and every picture is built afresh.
    void SetEnabled(bool on);
    // The kept triangles of picture `id` when `inputs` are the ones they were made from.
    const std::vector<SDL_Vertex>* Find(std::uint64_t id, const Inputs& inputs);
    // Keeps the triangles `shape` holds as picture `id`'s, and answers them.
    const std::vector<SDL_Vertex>& Store(std::uint64_t id, Inputs inputs, const Shape2D& shape);
    // Forgets the pictures that were not drawn since the last call.
    void EndFrame();

  private:
    struct Entry {
        Inputs inputs;
        std::vector<SDL_Vertex> vertices;
        std::uint64_t frame = 0;
    };

    bool enabled_ = true;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<SDL_Vertex> scratch_;  // a picture built while nothing is kept
};

}  // namespace render
