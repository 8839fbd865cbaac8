// The drawing surface of the game: a window, drawn by SDL's accelerated renderer where one
// opens (or by its software one), or an off-screen frame for screenshots without a display,
// always drawn in software so the same calls give the same pixels everywhere. Draws filled
// shapes, coloured triangles and labels; holds no game state.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/Color.h"
#include "render/DrawList.h"
#include "render/FontSet.h"
#include "render/FrameImage.h"
#include "render/RectF.h"
#include "render/RendererChoice.h"
#include "render/TextCache.h"
#include "render/TextLayout.h"
#include "render/TextStyle.h"
#include "render/TextWidths.h"
#include "render/Vertex2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace render {

class Painter {
  public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    // A resizable window, created hidden (ShowWindow shows it); nullptr when SDL cannot open
    // one, with the reason in *error (or on stderr when error is null). `choice` picks its
    // renderer: with AUTO a window that gets no accelerated renderer is drawn in software,
    // which is said once on stderr; with GPU it is an error (nullptr).
    static std::unique_ptr<Painter> CreateWindowed(
        int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT,
        const std::string& title = "Lanekeep",
        RendererChoice::Kind choice = RendererChoice::Kind::SOFTWARE, std::string* error = nullptr);
    // A frame in memory; needs no video driver at all.
    static std::unique_ptr<Painter> CreateOffscreen(int width, int height,
                                                    std::string* error = nullptr,
                                                    std::uint32_t pixelFormat = 0);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool windowed() const { return window_ != nullptr; }
    // Whether the frame is drawn by an accelerated renderer (a window only).
    bool accelerated() const { return accelerated_; }
    // The renderer's own name ("opengl", "software", ...).
    std::string rendererName() const;
    // Waits for the display's refresh at each Present (an accelerated window only; the
    // software window is paced by its caller).
    void SetVSync(bool on);
    // The next Present shows a whole frame even when nothing drawn changed: the window
    // system lost what the window showed (uncovered, resized, restored).
    void RedrawAll() { shownValid_ = false; }
    // Windows presented and skipped because the frame drew what the window already shows.
    std::uint64_t framesPresented() const { return framesPresented_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // The usable area (less task bars and docks) of the display the window is on; 0 x 0 when
    // there is no window or the display cannot say.
    glm::ivec2 UsableDisplaySize() const;
    // Gives the window this size, centres it on its display and shows it.
    void ShowWindow(int width, int height);
    SDL_Window* window() const { return window_; }
    // Current size of the frame in pixels (follows the window when it is resized).
    int width() const;
    int height() const;
    // The SDL format of the frame's pixels.
    std::uint32_t pixelFormat() const;

    // Fills the whole frame, ignoring the clip rectangle.
    void Clear(Color color);
    void FillRect(RectF rect, Color color);
    void FillRoundedRect(RectF rect, float radius, Color color);
    // An outline of the given thickness lying inside rect.
    void StrokeRoundedRect(RectF rect, float radius, float thickness, Color color);
    void FillCircle(glm::vec2 center, float radius, Color color);
    // An annulus, or part of one: angles in radians, clockwise on screen from +x, so
    // startAngle -pi/2 begins at the top.
    void FillRing(glm::vec2 center, float innerRadius, float outerRadius, Color color,
                  float startAngle = 0.0f, float sweep = 6.28318531f);
    // A convex polygon, corners in order (either direction).
    void FillPolygon(const std::vector<glm::vec2>& corners, Color color);
    // Every three vertices make one triangle; colours are interpolated across it.
    void FillTriangles(const std::vector<Vertex2D>& vertices);
    void FillTriangles(const Vertex2D* vertices, std::size_t count);
    // The same with corners already in the renderer's form (PixelVertex), for triangles kept
    // from frame to frame.
    void FillTriangles(const std::vector<SDL_Vertex>& vertices);
    // A corner as the renderer takes it: the colour rounded to bytes.
    static SDL_Vertex PixelVertex(const Vertex2D& vertex);
    void DrawLine(glm::vec2 a, glm::vec2 b, float thickness, Color color);

    // Draws a label inside box by the style's alignment; text may overflow the box.
    void DrawText(const std::string& utf8, const TextStyle& style, RectF box);
    // Size of the laid-out label; wraps at maxWidth when style.wrap and maxWidth > 0.
    glm::vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth = 0.0f);
    // The lines and coloured segments DrawText would draw, relative to the box's corner.
    TextBlock LayoutText(const std::string& utf8, const TextStyle& style, glm::vec2 boxSize);
    // Draws a block laid out by LayoutText with the same style, its box's corner at `corner`:
    // an outline drawn at several offsets lays its text out only once.
    void DrawTextBlock(const TextBlock& block, const TextStyle& style, glm::vec2 corner);
    // The rim of such a block alone: its glyphs grown by `radius` whole pixels on every side,
    // filled with `color` (its alpha times each segment's). Drawn under the letters, it keeps
    // them readable on any background.
    void DrawTextOutline(const TextBlock& block, const TextStyle& style, glm::vec2 corner,
                         int radius, Color color);
    // Replaces the typeface; false with a message naming the file when it cannot be read,
    // after which labels draw nothing (or bold falls back to the regular face).
    bool LoadFonts(const std::string& regularPath, const std::string& boldPath,
                   std::string* error = nullptr);
    bool hasFonts() const { return fonts_.loaded(); }
    TextCache::Stats textCacheStats() const { return textCache_.stats(); }
    void SetTextCacheCapacity(std::size_t capacity) {
        Flush();
        textCache_.SetCapacity(capacity);
    }

    // Off, every frame is drawn whole; on (the default), a frame that clears the whole target
    // draws again only where it differs from the frame before, which is still there. An
    // accelerated window always draws whole frames: its back buffer need not keep the last.
    void SetIncremental(bool on) { incremental_ = on; }

    // A picture of width x height pixels in the frame's own format, for DrawImage; nullptr
    // with the reason in *error when SDL cannot make one.
    std::unique_ptr<FrameImage> CreateImage(int width, int height, std::string* error = nullptr);
    // Copies the picture onto the frame, its corner at `corner`, within the clip. `rewritten`
    // lists the picture's areas whose pixels changed since the frame before: only those (and
    // what other drawing changes) are drawn again there.
    void DrawImage(const FrameImage& image, glm::ivec2 corner,
                   const std::vector<SDL_Rect>& rewritten);
    // The areas of the frame the last finished drawing touched: all of it when it was drawn
    // whole, only what changed when drawn over the frame before.
    const std::vector<SDL_Rect>& redrawn() const { return redrawn_; }
    // The off-screen frame's pixels as drawn up to the last Present, rows `pitch` bytes apart
    // in pixelFormat(); null for a window.
    const std::uint8_t* FramePixels(int& pitch) const;

    // Restricts drawing to rect; nullopt draws everywhere again.
    void SetClip(std::optional<RectF> rect);
    std::optional<RectF> clip() const { return clip_; }

    // The frame drawn so far, opaque, as RGBA bytes row by row; empty when it cannot be read.
    std::vector<std::uint8_t> ReadFrame();
    // Writes the frame drawn so far as an opaque PNG, whole or not at all (a failure leaves
    // no file and says why in `error`); call it before Present.
    bool SavePNG(const std::string& path, std::string* error = nullptr);
    // The frame's pixel, for checks of what was drawn; transparent black outside the frame.
    Color PixelAt(int x, int y);
    // Shows the frame in the window, unless it draws exactly what the window shows already
    // (then it is not drawn at all); off-screen it only finishes pending drawing.
    void Present();

  private:
    Painter() = default;
    bool Init(std::string* error);
    void Geometry(const std::vector<SDL_Vertex>& vertices);
    bool ClippedAway() const;
    // Draws what was recorded since the last call onto the target.
    void Flush();
    // The white glyphs of a segment (grown by key.outline pixels), rendered once and cached.
    const TextCache::Texture* GlyphTexture(const TextKey& key, TTF_Font* font);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off-screen target
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    std::optional<RectF> clip_;
    DrawList::Clip sdlClip_;  // clip_ in whole pixels
    // Drawing is recorded, then drawn when the frame is read or shown: `frame_` is being
    // recorded, `shown_` is on the target now (when `shownValid_`).
    DrawList frame_;
    DrawList shown_;
    bool shownValid_ = false;
    SDL_Point shownSize_{0, 0};
    bool incremental_ = true;
    bool accelerated_ = false;
    bool vsync_ = false;
    std::uint64_t framesPresented_ = 0;
    std::uint64_t framesSkipped_ = 0;
    std::vector<SDL_Rect> redrawn_;
    // Pictures count apart from the glyph textures, whose serials start at 1.
    std::uint64_t imageSerials_ = std::uint64_t{1} << 63;
    FontSet fonts_;
    TextCache textCache_;  // destroyed before the renderer that owns its textures
    TextWidths textWidths_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace render
