// One frame's drawing held back as pixel primitives (clears, filled rectangles, single
// triangles, glyph copies) so that it can be compared with the frame before: only the pixels
// that some changed primitive may touch are drawn again, the rest of the target keeps the
// last frame, which is the same frame these primitives would draw there.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace render {

class DrawList {
  public:
    // A renderer's clip: nullopt draws everywhere.
    using Clip = std::optional<SDL_Rect>;

    void Clear(SDL_Color color, SDL_Point target);
    void FillRect(const SDL_FRect& rect, SDL_Color color, bool blend, const Clip& clip);
    // Every three vertices make one triangle, blended only when one of its own corners is
    // translucent: the software renderer blends a triangle through a scratch surface of its
    // size, several times slower, and an opaque one comes out the same either way.
    void Triangles(const SDL_Vertex* vertices, std::size_t count, const Clip& clip);
    // `serial` tells a texture apart from a later one that reuses its address.
    void Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& dst, SDL_Color mod,
              const Clip& clip);
    // Says that this frame's pixels in `area` differ from the frame before's even where its
    // primitives are the same: a copied picture whose pixels were rewritten there.
    void Touch(const SDL_Rect& area) { touched_.push_back(area); }

    bool empty() const { return primitives_.empty(); }
    // Whether this frame replaces the whole target: it opens by clearing all of it.
    bool ReplacesTarget() const;
    // The areas where this frame's pixels may differ from `before`'s (a frame drawn on a
    // target of the same size); merged to a few rectangles.
    std::vector<SDL_Rect> ChangedAreas(const DrawList& before) const;
    // Whether this frame draws exactly what `other` draws, on a target of the same size: the
    // same primitives, and no picture among them rewritten since.
    bool DrawsTheSameAs(const DrawList& other) const;
    // Draws every primitive, or only its part inside each of `areas`, in order.
    void Replay(SDL_Renderer* renderer) const;
    void Replay(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas) const;
    // Moves every triangle by this much as it is drawn, for a renderer that samples pixels
    // elsewhere than the software one does.
    void SetTriangleShift(SDL_FPoint shift) { shift_ = shift; }
    void Reset() {
        primitives_.clear();
        bounds_.clear();
        touched_.clear();
    }

  private:
    enum class Kind : std::uint8_t { CLEAR, FILL, TRIANGLE, COPY };
    // Every byte is written, so two primitives draw the same when their bytes are the same
    // (a zero written once as -0 only counts as a change, which redraws a little more).
    struct Primitive {
        Kind kind = Kind::CLEAR;
        bool blend = true;
        bool clipped = false;
        std::uint8_t unused = 0;
        SDL_Color color{0, 0, 0, 0};  // clear or fill colour, a copy's colour and alpha mod
        SDL_Rect clip{0, 0, 0, 0};    // when clipped
        float points[6]{};            // a triangle's corners (x, y), a fill's x, y, w, h
        SDL_Color corners[3]{};       // a triangle's corner colours
        std::uint32_t unused2 = 0;
        SDL_Texture* texture = nullptr;  // a copy
        std::uint64_t serial = 0;
        SDL_Rect dst{0, 0, 0, 0};
    };
    static_assert(sizeof(Primitive) == 96, "a primitive must have no padding to compare bytes");
    static void SetClip(Primitive& primitive, const Clip& clip);
    void Add(const Primitive& primitive, SDL_Rect bounds);
    bool Same(std::size_t i, const DrawList& other, std::size_t j) const;
    // Draws every primitive, or with an area those of `reaching_` inside it.
    void Draw(SDL_Renderer* renderer, const std::optional<SDL_Rect>& area) const;

    std::vector<Primitive> primitives_;
    // Every pixel each primitive may touch, apart so that finding those that reach an area
    // reads a few bytes a primitive.
    std::vector<SDL_Rect> bounds_;
    std::vector<SDL_Rect> touched_;
    mutable std::vector<SDL_Vertex> batch_;
    mutable std::vector<std::uint32_t> reaching_;  // the primitives an incremental redraw visits
    SDL_Point target_{0, 0};
    SDL_FPoint shift_{0.0f, 0.0f};
};

}  // namespace render
