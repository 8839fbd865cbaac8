/*
 * Draws shapes, pictures and text by recording them in frame_ and replaying the record on an SDL
 * renderer when Flush runs. A Painter comes from CreateWindowed or CreateOffscreen, which differ
 * in whether the renderer draws to a window or to a surface in memory. Drawing calls drop what
 * cannot be seen, turn the rest into fills, triangles or texture copies, and attach the current
 * clip. Flush swaps the finished record into shown_, which later frames are compared with: Flush
 * can then redraw just the changed areas, and Present can skip a frame that draws the same.
 * Whatever reads pixels back or frees cached glyph textures has to flush first.
 */
#include "render/Painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/WholeFile.h"
#include "render/Shape2D.h"

namespace render {
namespace {

// Hands the message to the caller's string when there is one and prints it to stderr otherwise, so
// passing a null error never loses the reason.
void Report(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    } else {
        std::cerr << "render: " << message << "\n";
    }
}

// White glyphs grown by a round pen of `radius` pixels (soft at its edge), on a surface that
// is `radius` larger on every side: the rim drawn under a label's letters.
SDL_Surface* GrowGlyphs(SDL_Surface* glyphs, int radius) {
    // The copy is ARGB8888 so that alphaAt can take alpha from the top byte of each 32-bit pixel.
    // The surface passed in stays the caller's to free, whether or not this succeeds.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return nullptr;
    // A glyph surface of 10 x 12 with radius 2 becomes 14 x 16, which is why DrawTextOutline
    // places the texture `radius` further up and left.
    const int w = source->w + 2 * radius;
    const int h = source->h + 2 * radius;
    SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!grown) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> pen;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            // Full weight inside the pen, falling to nothing across its last pixel. With radius 2,
            // the tap at (1, 1) is 1.41 away and is clamped to 1, (2, 0) gets 0.5, (2, 1) gets
            // about 0.26, and (2, 2) is dropped.
            const float weight = std::clamp(
                static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (weight > 0.0f) pen.push_back({dx, dy, weight});
        }
    }
    // Taps near the border reach past the source, where there are no pixels to read, so everything
    // outside counts as transparent.
    auto alphaAt = [source](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= source->w || y >= source->h) return 0.0f;
        const auto* row = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
        return static_cast<float>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(grown->pixels) + y * grown->pitch);
        for (int x = 0; x < w; ++x) {
            // The strongest tap wins instead of a sum, so overlapping taps do not thicken the soft
            // edge. Source alpha 200 under weight 0.5 gives 100, alpha 80 under weight 1 gives 80,
            // and the pixel becomes 100. Nothing can beat 255, so the search stops there.
            float best = 0.0f;
            for (const Tap& t : pen) {
                best = std::max(best, alphaAt(x - radius + t.dx, y - radius + t.dy) * t.weight);
                if (best >= 255.0f) break;
            }
            // The colour is white throughout and the shape lives in alpha alone, so the rim can be
            // given its colour when the texture is copied.
            row[x] = (static_cast<Uint32>(std::lround(best)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_FreeSurface(source);
    return grown;
}

SDL_Color ToSdl(Color color) {
    auto bytes = color.Bytes();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

SDL_Vertex MakeVertex(glm::vec2 p, SDL_Color color) { return {{p.x, p.y}, color, {0.0f, 0.0f}}; }

}  // namespace

// The window is created hidden and stays so until ShowWindow. GPU fails when no accelerated
// renderer opens, SOFTWARE does not try one, and the remaining choice tries one and falls back to
// software with a note on stderr.
std::unique_ptr<Painter> Painter::CreateWindowed(int width, int height, const std::string& title,
                                                 RendererChoice::Kind choice, std::string* error) {
    using Kind = RendererChoice::Kind;
    // Handles are stored in the painter as soon as they exist: an early return destroys it, and
    // the destructor then frees exactly what was made up to that point.
    std::unique_ptr<Painter> painter(new Painter());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Report(error, std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after SDL video has started, because the destructor shuts the subsystem down again
    // when it sees this flag.
    painter->videoStarted_ = true;
    painter->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!painter->window_) {
        Report(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (choice != Kind::SOFTWARE) {
        painter->renderer_ = SDL_CreateRenderer(painter->window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        // The flags SDL reports are checked as well, and a renderer without the accelerated one is
        // given up. SDL_SetError supplies the reason that SDL_GetError returns just below.
        if (painter->renderer_ && (SDL_GetRendererInfo(painter->renderer_, &info) != 0 ||
                                   !(info.flags & SDL_RENDERER_ACCELERATED))) {
            SDL_SetError("the renderer SDL gave is not accelerated");
            SDL_DestroyRenderer(painter->renderer_);
            painter->renderer_ = nullptr;
        }
        if (!painter->renderer_) {
            const std::string why = SDL_GetError();
            if (choice == Kind::GPU) {
                Report(error, "no accelerated renderer opens (" + why + ")");
                return nullptr;
            }
            std::cerr << "render: no accelerated renderer opens (" << why
                      << "); the window is drawn in software\n";
        }
        // Later this decides whether vsync can be switched, whether triangles are shifted by half
        // a pixel, and whether Flush may redraw only parts of the frame.
        painter->accelerated_ = painter->renderer_ != nullptr;
    }
    if (!painter->renderer_) {
        // The software frame is handed to the window as it is, which costs a copy, where a
        // texture upload through GL (a software GL too) costs more than a third of the
        // drawing again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        painter->renderer_ = SDL_CreateRenderer(painter->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!painter->renderer_) {
        Report(error, std::string("cannot create the window's renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!painter->Init(error)) return nullptr;
    return painter;
}

// Draws into a surface in memory and starts no SDL video. A pixelFormat of 0 stands for RGBA32.
std::unique_ptr<Painter> Painter::CreateOffscreen(int width, int height, std::string* error,
                                                  std::uint32_t pixelFormat) {
    if (width <= 0 || height <= 0) {
        Report(error, "off-screen frame needs a positive size, got " + std::to_string(width) +
                          " x " + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<Painter> painter(new Painter());
    painter->surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32,
        pixelFormat != 0 ? pixelFormat : std::uint32_t{SDL_PIXELFORMAT_RGBA32});
    if (!painter->surface_) {
        Report(error, std::string("cannot allocate the off-screen frame: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer writes straight into surface_ without owning it, so the destructor frees both,
    // the renderer first.
    painter->renderer_ = SDL_CreateSoftwareRenderer(painter->surface_);
    if (!painter->renderer_) {
        Report(error, std::string("cannot create the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!painter->Init(error)) return nullptr;
    return painter;
}

bool Painter::Init(std::string* error) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Text without fonts is a degraded frame, not a failed start: say so and go on.
    std::string fontError;
    if (!LoadFonts(FontSet::DEFAULT_REGULAR, FontSet::DEFAULT_BOLD, &fontError)) {
        std::cerr << "render: " << fontError << "\n";
    }
    return true;
}

// The order matters. SDL textures die with their renderer, so the record and the glyph cache that
// refer to them go first; the renderer goes before the window or surface it draws to, and the
// video subsystem last.
Painter::~Painter() {
    frame_.Reset();
    textCache_.Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The desktop area left for windows on the display that holds this one. A size of 0 x 0 means it
// is not known: there is no window, or SDL could not tell.
glm::ivec2 Painter::UsableDisplaySize() const {
    if (!window_) return {0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {0, 0};
    return {usable.w, usable.h};
}

void Painter::ShowWindow(int width, int height) {
    if (!window_) return;
    // SDL answers with a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // Resized before it is centred, because centring works from the window's current size, and
    // shown last so that it does not appear in one place and jump to another.
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_ShowWindow(window_);
}

std::string Painter::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

void Painter::SetVSync(bool on) {
    if (!accelerated_ || on == vsync_) return;
    // vsync_ changes only when SDL accepts the switch, so after a refusal the same request is
    // tried again instead of being taken as done.
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
}

int Painter::width() const {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, nullptr);
    return w;
}

int Painter::height() const {
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &h);
    return h;
}

// The format of the target itself. CreateImage gives its textures this format, so that copying
// them to the frame needs no conversion of pixels.
std::uint32_t Painter::pixelFormat() const {
    if (surface_) return surface_->format->format;
    if (!window_) return SDL_PIXELFORMAT_UNKNOWN;
    return SDL_GetWindowPixelFormat(window_);
}

// Sizes below 1 are raised to 1. The serial counts up with each image, so it tells two images
// apart even when SDL places a new texture at the address of a freed one. The texture belongs to
// this painter's renderer, so the image cannot be drawn once the painter is gone.
std::unique_ptr<FrameImage> Painter::CreateImage(int width, int height, std::string* error) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, pixelFormat(), SDL_TEXTUREACCESS_STREAMING,
                                             std::max(1, width), std::max(1, height));
    if (!texture) {
        Report(error, std::string("cannot make a picture for the frame: ") + SDL_GetError());
        return nullptr;
    }
    // Copied as they are: the picture is opaque, and a plain copy is the software
    // renderer's cheapest.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return std::make_unique<FrameImage>(texture, std::max(1, width), std::max(1, height),
                                        ++imageSerials_);
}

// Draws the image unscaled with its top left at `corner`. `rewritten` lists, in the image's own
// pixels, the areas whose content has changed.
void Painter::DrawImage(const FrameImage& image, glm::ivec2 corner,
                        const std::vector<SDL_Rect>& rewritten) {
    if (ClippedAway()) return;
    const SDL_Rect dst{corner.x, corner.y, image.width(), image.height()};
    frame_.Copy(image.texture(), image.serial(), dst, SDL_Color{255, 255, 255, 255}, sdlClip_);
    // The recorded copy names the texture, its serial and its place, and none of these change when
    // pixels inside the texture do, so the changed areas are reported separately. With the corner
    // at (100, 50), an area at (10, 20) is touched at (110, 70) with its size unchanged.
    for (const SDL_Rect& area : rewritten) {
        frame_.Touch({corner.x + area.x, corner.y + area.y, area.w, area.h});
    }
}

// Points into the live surface, valid as long as the painter, and null for a window, where pitch
// is left alone. Nothing is flushed here: call Present first, or recorded drawing may be absent
// from the pixels.
const std::uint8_t* Painter::FramePixels(int& pitch) const {
    if (!surface_) return nullptr;
    pitch = surface_->pitch;
    return static_cast<const std::uint8_t*>(surface_->pixels);
}

void Painter::Clear(Color color) { frame_.Clear(ToSdl(color), {width(), height()}); }

// Tests the clip as it was given, not the rounded sdlClip_. A clip of width 0 at x = 10.5 rounds
// outwards to one whole pixel, from 10 to 11, and would let drawing through.
bool Painter::ClippedAway() const { return clip_ && (clip_->w <= 0.0f || clip_->h <= 0.0f); }

void Painter::FillRect(RectF rect, Color color) {
    if (color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f || ClippedAway()) return;
    SDL_Color c = ToSdl(color);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    // The software renderer fills about ten times faster with blending off, and an opaque fill
    // looks the same either way.
    frame_.FillRect(r, c, c.a != 255, sdlClip_);
}

// Both the shapes and the loose triangles end here as a plain list, three vertices to a triangle,
// and receive the current clip.
void Painter::Geometry(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3 || ClippedAway()) return;
    frame_.Triangles(vertices.data(), vertices.size(), sdlClip_);
}

// The rounded shapes are built by Shape2D, the same builder the sprites use, and drawn as
// one batch of triangles.
void Painter::FillRoundedRect(RectF rect, float radius, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) return;
    // The radius can be at most half the shorter side, and below half a pixel the rounding would
    // not show, so the cheaper plain fill is used. A 40 x 0.8 bar with radius 6 is limited to 0.4
    // and takes this path.
    if (std::min(radius, std::min(rect.w, rect.h) * 0.5f) < 0.5f) {
        FillRect(rect, color);
        return;
    }
    Shape2D shape;
    shape.RoundedRect(rect, radius, color);
    shape.Draw(*this);
}

void Painter::StrokeRoundedRect(RectF rect, float radius, float thickness, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || thickness <= 0.0f || color.a <= 0.0f) return;
    Shape2D shape;
    shape.RoundedRectOutline(rect, radius, thickness, color);
    shape.Draw(*this);
}

void Painter::FillCircle(glm::vec2 center, float radius, Color color) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    Shape2D shape;
    shape.Circle(center, radius, color);
    shape.Draw(*this);
}

void Painter::FillRing(glm::vec2 center, float innerRadius, float outerRadius, Color color,
                       float startAngle, float sweep) {
    if (color.a <= 0.0f) return;
    Shape2D shape;
    shape.Ring(center, innerRadius, outerRadius, color, startAngle, sweep);
    shape.Draw(*this);
}

// A fan from the first corner: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4. This fills
// the outline correctly when the polygon is convex; one with notches may be filled outside its
// edges.
void Painter::FillPolygon(const std::vector<glm::vec2>& corners, Color color) {
    if (corners.size() < 3 || color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    scratch_.clear();
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        scratch_.push_back(MakeVertex(corners[0], c));
        scratch_.push_back(MakeVertex(corners[i], c));
        scratch_.push_back(MakeVertex(corners[i + 1], c));
    }
    Geometry(scratch_);
}

void Painter::FillTriangles(const std::vector<Vertex2D>& vertices) {
    FillTriangles(vertices.data(), vertices.size());
}

// Vertices left over after the last whole triangle are ignored, so a count of 8 draws 6. The
// converted vertices go through scratch_, whose storage is reused from call to call.
void Painter::FillTriangles(const Vertex2D* vertices, std::size_t count) {
    std::size_t usable = count - count % 3;
    scratch_.clear();
    scratch_.reserve(usable);
    for (std::size_t i = 0; i < usable; ++i) scratch_.push_back(PixelVertex(vertices[i]));
    Geometry(scratch_);
}

// For vertices already converted with PixelVertex, which saves the conversion and the copy into
// scratch_.
void Painter::FillTriangles(const std::vector<SDL_Vertex>& vertices) { Geometry(vertices); }

SDL_Vertex Painter::PixelVertex(const Vertex2D& vertex) {
    return MakeVertex(vertex.position, ToSdl(vertex.color));
}

void Painter::DrawLine(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    if (color.a <= 0.0f) return;
    Shape2D shape;
    shape.Line(a, b, thickness, color);
    shape.Draw(*this);
}

// Breaks the text into placed segments without drawing it. With no font or no text the block is
// empty, and DrawTextBlock and DrawTextOutline draw nothing for it.
TextBlock Painter::LayoutText(const std::string& utf8, const TextStyle& style, glm::vec2 boxSize) {
    TTF_Font* font = fonts_.Get(FontSet::PixelSize(style.size), style.bold);
    if (!font || utf8.empty()) return {};
    std::vector<TextRun> runs = style.richText ? RichText::Parse(utf8, style.color)
                                               : std::vector<TextRun>{{utf8, style.color}};
    const int pixelSize = FontSet::PixelSize(style.size);
    // The actual measurement by SDL_ttf, handed to textWidths_ together with the size, weight and
    // text. SDL_ttf needs a terminated string, which a string_view does not promise, hence the
    // copy. Text that cannot be measured counts as 0 wide.
    auto shape = [font](std::string_view text) {
        int w = 0;
        std::string copy(text);
        if (TTF_SizeUTF8(font, copy.c_str(), &w, nullptr) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    auto measure = [&](std::string_view text) {
        if (text.empty()) return 0.0f;
        return textWidths_.Width(pixelSize, style.bold, text, shape);
    };
    return TextLayout::Layout(runs, style, boxSize, static_cast<float>(TTF_FontLineSkip(font)),
                              measure);
}

// This does the whole layout and keeps just its size. A caller that also draws the text can call
// LayoutText once and pass the block to DrawTextBlock.
glm::vec2 Painter::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return LayoutText(utf8, style, {maxWidth, 0.0f}).size;
}

void Painter::DrawText(const std::string& utf8, const TextStyle& style, RectF box) {
    if (utf8.empty() || style.color.a <= 0.0f || ClippedAway()) return;
    DrawTextBlock(LayoutText(utf8, style, {box.w, box.h}), style, {box.x, box.y});
}

// Finds the white texture for a piece of text or renders and caches it. An outline above 0 in the
// key asks for the grown glyphs instead of the letters. Colour is no part of the key, so one
// texture serves the same text in different colours. Null means it could not be made, and callers
// skip that segment.
const TextCache::Texture* Painter::GlyphTexture(const TextKey& key, TTF_Font* font) {
    if (const TextCache::Texture* found = textCache_.Find(key)) return found;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* glyphs = rendered;
    if (key.outline > 0) {
        glyphs = GrowGlyphs(rendered, key.outline);
        SDL_FreeSurface(rendered);
        if (!glyphs) return nullptr;
    }
    SDL_Texture* created = SDL_CreateTextureFromSurface(renderer_, glyphs);
    const int w = glyphs->w;
    const int h = glyphs->h;
    SDL_FreeSurface(glyphs);
    if (!created) return nullptr;
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    // The texture that makes room for this one may still be wanted by the recorded frame.
    if (textCache_.stats().entries >= textCache_.capacity()) Flush();
    return textCache_.Insert(key, {created, w, h});
}

// The font is looked up again from the style, so pass the style the block was laid out with;
// another size or weight would not fit the stored positions.
void Painter::DrawTextBlock(const TextBlock& block, const TextStyle& style, glm::vec2 corner) {
    if (block.segments.empty() || ClippedAway()) return;
    int pixelSize = FontSet::PixelSize(style.size);
    TTF_Font* font = fonts_.Get(pixelSize, style.bold);
    if (!font) return;
    for (const TextSegment& segment : block.segments) {
        // Blank segments would render to nothing (SDL_ttf even fails on an empty string).
        if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
        if (segment.color.a <= 0.0f) continue;
        const TextCache::Texture* texture =
            GlyphTexture(TextKey{pixelSize, style.bold, segment.text}, font);
        if (!texture) continue;
        // Whole pixels keep glyph edges as crisp as they were rendered.
        SDL_Rect dst{static_cast<int>(std::lround(corner.x + segment.position.x)),
                     static_cast<int>(std::lround(corner.y + segment.position.y)), texture->width,
                     texture->height};
        frame_.Copy(texture->texture, texture->serial, dst, ToSdl(segment.color), sdlClip_);
    }
}

// Draws only the rim, so call it before DrawTextBlock with the same block, style and corner, or
// the rim covers the letters.
void Painter::DrawTextOutline(const TextBlock& block, const TextStyle& style, glm::vec2 corner,
                              int radius, Color color) {
    if (radius <= 0 || block.segments.empty() || ClippedAway()) return;
    int pixelSize = FontSet::PixelSize(style.size);
    TTF_Font* font = fonts_.Get(pixelSize, style.bold);
    if (!font) return;
    for (const TextSegment& segment : block.segments) {
        if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
        // The rim fades along with its segment: a rim alpha of 0.8 around letters at 0.5 is drawn
        // at 0.4.
        const float alpha = color.a * segment.color.a;
        if (alpha <= 0.0f) continue;
        const TextCache::Texture* texture =
            GlyphTexture(TextKey{pixelSize, style.bold, segment.text, radius}, font);
        if (!texture) continue;
        // The grown glyphs reach `radius` beyond the letters on every side.
        SDL_Rect dst{static_cast<int>(std::lround(corner.x + segment.position.x)) - radius,
                     static_cast<int>(std::lround(corner.y + segment.position.y)) - radius,
                     texture->width, texture->height};
        frame_.Copy(texture->texture, texture->serial, dst, ToSdl(color.WithAlpha(alpha)),
                    sdlClip_);
    }
}

bool Painter::LoadFonts(const std::string& regularPath, const std::string& boldPath,
                        std::string* error) {
    // Text already recorded still points at cached textures, so it is drawn before the cache is
    // emptied. The widths go too, as they were measured with the fonts being replaced.
    Flush();
    textCache_.Clear();
    textWidths_.Clear();
    std::string message;
    bool ok = fonts_.Load(regularPath, boldPath, &message);
    if (!ok) Report(error, message);
    return ok;
}

// Replaces the clip for the calls that follow; drawing already recorded keeps its own. No value
// lifts the clip.
void Painter::SetClip(std::optional<RectF> rect) {
    clip_ = rect;
    if (!rect) {
        sdlClip_.reset();
        return;
    }
    // Rounded outwards so that partly covered pixels stay inside: x = 10.4 with width 5.2 ends at
    // 15.6 and becomes 10 to 16, six pixels wide.
    int x0 = static_cast<int>(std::floor(rect->x));
    int y0 = static_cast<int>(std::floor(rect->y));
    int x1 = static_cast<int>(std::ceil(rect->x + rect->w));
    int y1 = static_cast<int>(std::ceil(rect->y + rect->h));
    sdlClip_ = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Draws the record and makes it the new shown_. An empty record changes nothing, so repeated calls
// cost little.
void Painter::Flush() {
    if (frame_.empty()) return;
    const SDL_Point size{width(), height()};
    const bool sameTarget = shownValid_ && size.x == shownSize_.x && size.y == shownSize_.y;
    // The software renderer fills a triangle's pixels by their corners, GL by their centres:
    // half a pixel up and left, GL's triangles cover the pixels the screenshots show.
    if (accelerated_) frame_.SetTriangleShift({-0.5f, -0.5f});
    // Redrawing only the changes relies on the target still holding the last frame. That takes the
    // same size, a complete earlier frame and a new frame that replaces it all. Accelerated
    // renderers are left out because SDL does not promise what their back buffer holds after a
    // present.
    if (incremental_ && !accelerated_ && sameTarget && frame_.ReplacesTarget()) {
        redrawn_ = frame_.ChangedAreas(shown_);
        frame_.Replay(renderer_, redrawn_);
    } else {
        frame_.Replay(renderer_);
        redrawn_.assign(1, SDL_Rect{0, 0, size.x, size.y});
    }
    // Only a frame that covers the whole target can stand for what the target shows.
    shownValid_ = frame_.ReplacesTarget();
    shownSize_ = size;
    // Comes after the comparison and after ReplacesTarget has been read, since both need the new
    // record in frame_. The old record is then cleared for the next frame.
    std::swap(shown_, frame_);
    frame_.Reset();
}

// The pixels are RGBA bytes, row by row from the top with no padding, and the result is empty if
// SDL cannot read them. On an accelerated window, read before Present: afterwards SDL leaves the
// back buffer undefined.
std::vector<std::uint8_t> Painter::ReadFrame() {
    Flush();
    const int w = width();
    const int h = height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) !=
        0) {
        return {};
    }
    // Blending leaves the frame's alpha a little under 255 in places; a screen is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Painter::SavePNG(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> pixels = ReadFrame();
    if (pixels.empty()) {
        Report(error, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The surface borrows the memory of `pixels` without copying it, so that vector has to outlive
    // it.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width(), height(), 32,
                                                            width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!frame) {
        Report(error, std::string("cannot allocate a screenshot: ") + SDL_GetError());
        return false;
    }
    // Encoded whole in memory first: the encoder does not check its writes, so a file written
    // by it directly could end short with nothing said.
    std::string png;
    // A write-only stream whose data pointer is the string `png`. It reports no size and refuses
    // to seek or read, so the encoder can only append.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_FreeSurface(frame);
        Report(error, std::string("cannot allocate a screenshot: ") + SDL_GetError());
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of items written, not of bytes: three items of 4 bytes append 12
    // bytes and return 3.
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The 0 tells SDL_image not to close the stream, so it is freed here exactly once. Success
    // with no bytes produced is treated as a failure too.
    const bool encoded = IMG_SavePNG_RW(frame, stream, 0) == 0 && !png.empty();
    SDL_FreeRW(stream);
    SDL_FreeSurface(frame);
    if (!encoded) {
        Report(error, "cannot encode a screenshot: " + std::string(IMG_GetError()));
        return false;
    }
    // Receives the reason when the write fails, which is then reported.
    std::string written;
    if (!platform::WholeFile::Write(path, png, written)) {
        Report(error, written);
        return false;
    }
    return true;
}

// Draws what is pending, then reads one pixel. Outside the frame, or when the read fails, the
// answer is transparent black. Unlike in ReadFrame, alpha is returned as the target holds it.
Color Painter::PixelAt(int x, int y) {
    Flush();
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0.0f, 0.0f, 0.0f, 0.0f};
    Uint8 pixel[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Painter::Present() {
    if (!window_) {
        Flush();
        // SDL may queue drawing commands of its own, so its queue is emptied as well; after this,
        // FramePixels sees the finished frame.
        SDL_RenderFlush(renderer_);
        return;
    }
    // A window at rest: the frame draws what the window shows, so it is neither drawn nor
    // shown again. Comparing the recorded frames costs far less than drawing one, and the
    // last presented frame stays on screen with no back buffer to keep.
    const bool sameTarget = shownValid_ && width() == shownSize_.x && height() == shownSize_.y;
    if (sameTarget && frame_.ReplacesTarget() && frame_.DrawsTheSameAs(shown_)) {
        // Only the new record is dropped. shown_ stays as it is, because it still describes what
        // is on the screen and the next frame is compared with it.
        frame_.Reset();
        ++framesSkipped_;
        return;
    }
    Flush();
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
}

}  // namespace render
