#include "render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {
namespace {

// Changed pixels are gathered on tiles of this many pixels a side, so that thousands of
// changed triangles come down to a few rectangles to draw again.
constexpr int TILE = 16;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameClip(const DrawList::Clip& a, const DrawList::Clip& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || SameRect(*a, *b);
}

// SDL_HasIntersection for rectangles that are never empty, without the call: the redraw asks
// it of every primitive for every area.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The pixels from floor(x0) - margin to ceil(x1) + margin on each axis.
// The bounds of a primitive whose coordinates are too large for any bounds arithmetic.
constexpr SDL_Rect EVERYWHERE{-1000000, -1000000, 2000000, 2000000};

// Callers keep the coordinates within +-1e6, where these are std::floor and std::ceil
// without the library calls.
int Floor(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}
int Ceil(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

SDL_Rect Around(float x0, float y0, float x1, float y1, int margin) {
    const int left = Floor(x0) - margin;
    const int top = Floor(y0) - margin;
    const int right = Ceil(x1) + margin;
    const int bottom = Ceil(y1) + margin;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

void DrawList::SetClip(Primitive& primitive, const Clip& clip) {
    primitive.clipped = clip.has_value();
    if (clip) primitive.clip = *clip;
}

void DrawList::Add(const Primitive& primitive, SDL_Rect bounds) {
    if (primitive.clipped) {
        // SDL_IntersectRect without the call: every primitive of a clipped canvas asks.
        const SDL_Rect& clip = primitive.clip;
        const int x0 = std::max(bounds.x, clip.x);
        const int y0 = std::max(bounds.y, clip.y);
        const int x1 = std::min(bounds.x + bounds.w, clip.x + clip.w);
        const int y1 = std::min(bounds.y + bounds.h, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0) return;
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    primitives_.push_back(primitive);
    bounds_.push_back(bounds);
}

bool DrawList::Same(std::size_t i, const DrawList& other, std::size_t j) const {
    return SameRect(bounds_[i], other.bounds_[j]) &&
           std::memcmp(&primitives_[i], &other.primitives_[j], sizeof(Primitive)) == 0;
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    if (target_.x != other.target_.x || target_.y != other.target_.y) return false;
    if (primitives_.size() != other.primitives_.size()) return false;
    // A picture rewritten in place is the same primitive drawing other pixels.
    if (!touched_.empty()) return false;
    // Every byte of a primitive is written, and its bounds follow from it.
    return primitives_.empty() || std::memcmp(primitives_.data(), other.primitives_.data(),
                                              primitives_.size() * sizeof(Primitive)) == 0;
}

void DrawList::Clear(SDL_Color color, SDL_Point target) {
    Primitive p;
    p.kind = Kind::CLEAR;
    p.blend = false;
    p.color = color;
    target_ = target;
    Add(p, {0, 0, target.x, target.y});
}

void DrawList::FillRect(const SDL_FRect& rect, SDL_Color color, bool blend, const Clip& clip) {
    Primitive p;
    p.kind = Kind::FILL;
    p.blend = blend;
    SetClip(p, clip);
    p.color = color;
    p.points[0] = rect.x;
    p.points[1] = rect.y;
    p.points[2] = rect.w;
    p.points[3] = rect.h;
    const float x1 = rect.x + rect.w;
    const float y1 = rect.y + rect.h;
    if (!(std::abs(rect.x) < 1e6f && std::abs(rect.y) < 1e6f && std::abs(x1) < 1e6f &&
          std::abs(y1) < 1e6f)) {
        Add(p, EVERYWHERE);
        return;
    }
    Add(p, Around(rect.x, rect.y, x1, y1, 1));
}

void DrawList::Triangles(const SDL_Vertex* vertices, std::size_t count, const Clip& clip) {
    Primitive p;
    p.kind = Kind::TRIANGLE;
    SetClip(p, clip);
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        float x0 = vertices[t].position.x, x1 = x0;
        float y0 = vertices[t].position.y, y1 = y0;
        p.blend = false;
        for (int i = 0; i < 3; ++i) {
            const SDL_Vertex& v = vertices[t + i];
            p.points[2 * i] = v.position.x;
            p.points[2 * i + 1] = v.position.y;
            p.corners[i] = v.color;
            p.blend = p.blend || v.color.a != 255;
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        // Coordinates the rasteriser would overflow on stay out of any bounds arithmetic.
        if (!(std::abs(x0) < 1e6f && std::abs(x1) < 1e6f && std::abs(y0) < 1e6f &&
              std::abs(y1) < 1e6f)) {
            Add(p, EVERYWHERE);
            continue;
        }
        Add(p, Around(x0, y0, x1, y1, 2));
    }
}

void DrawList::Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& dst, SDL_Color mod,
                    const Clip& clip) {
    Primitive p;
    p.kind = Kind::COPY;
    SetClip(p, clip);
    p.color = mod;
    p.texture = texture;
    p.serial = serial;
    p.dst = dst;
    Add(p, {dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2});
}

bool DrawList::ReplacesTarget() const {
    return !primitives_.empty() && primitives_.front().kind == Kind::CLEAR;
}

std::vector<SDL_Rect> DrawList::ChangedAreas(const DrawList& before) const {
    const int columns = (target_.x + TILE - 1) / TILE;
    const int rows = (target_.y + TILE - 1) / TILE;
    if (columns <= 0 || rows <= 0) return {};
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(columns) * rows, 0);
    auto mark = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const int c0 = std::clamp(r.x / TILE, 0, columns - 1);
        const int c1 = std::clamp((r.x + r.w - 1) / TILE, 0, columns - 1);
        const int r0 = std::clamp(r.y / TILE, 0, rows - 1);
        const int r1 = std::clamp((r.y + r.h - 1) / TILE, 0, rows - 1);
        if (r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= target_.x || r.y >= target_.y) return;
        for (int row = r0; row <= r1; ++row) {
            std::memset(&tiles[static_cast<std::size_t>(row) * columns + c0], 1,
                        static_cast<std::size_t>(c1 - c0 + 1));
        }
    };
    for (const SDL_Rect& area : touched_) mark(area);
    const std::size_t now = primitives_.size();
    const std::size_t old = before.primitives_.size();
    if (now == old) {
        // Primitives at the same place in both frames cover a pixel in the same order, so
        // a pixel that no differing pair reaches is drawn exactly as before.
        for (std::size_t i = 0; i < now; ++i) {
            if (!Same(i, before, i)) {
                mark(bounds_[i]);
                mark(before.bounds_[i]);
            }
        }
    } else {
        std::size_t head = 0;
        const std::size_t shorter = std::min(now, old);
        while (head < shorter && Same(head, before, head)) ++head;
        std::size_t tail = 0;
        while (tail < shorter - head && Same(now - 1 - tail, before, old - 1 - tail)) ++tail;
        for (std::size_t i = head; i < now - tail; ++i) mark(bounds_[i]);
        for (std::size_t i = head; i < old - tail; ++i) mark(before.bounds_[i]);
    }
    // Runs of changed tiles along each row, then runs of equal width stacked downwards.
    std::vector<SDL_Rect> areas;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns;) {
            if (!tiles[static_cast<std::size_t>(row) * columns + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && tiles[static_cast<std::size_t>(row) * columns + end]) ++end;
            SDL_Rect run{c * TILE, row * TILE, (end - c) * TILE, TILE};
            auto above = std::find_if(areas.begin(), areas.end(), [&run](const SDL_Rect& a) {
                return a.x == run.x && a.w == run.w && a.y + a.h == run.y;
            });
            if (above != areas.end()) {
                above->h += TILE;
            } else {
                areas.push_back(run);
            }
            c = end;
        }
    }
    // Two areas become their bounding rectangle when that costs few extra pixels: every
    // primitive crossing the seam between them would otherwise be drawn twice, and each
    // translucent triangle costs the software renderer a scratch surface of its own.
    auto size = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                SDL_Rect both{0, 0, 0, 0};
                SDL_UnionRect(&areas[i], &areas[j], &both);
                if (size(both) * 4 <= (size(areas[i]) + size(areas[j])) * 5) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    return areas;
}

void DrawList::Replay(SDL_Renderer* renderer) const { Draw(renderer, std::nullopt); }

void DrawList::Replay(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas) const {
    if (areas.empty()) return;
    // One pass finds the primitives that reach any area; each area then looks at those only.
    SDL_Rect all = areas.front();
    for (const SDL_Rect& area : areas) SDL_UnionRect(&all, &area, &all);
    reaching_.clear();
    for (std::size_t i = 0; i < primitives_.size(); ++i) {
        if (!Overlap(bounds_[i], all)) continue;
        for (const SDL_Rect& area : areas) {
            if (Overlap(bounds_[i], area)) {
                reaching_.push_back(static_cast<std::uint32_t>(i));
                break;
            }
        }
    }
    for (const SDL_Rect& area : areas) Draw(renderer, area);
}

void DrawList::Draw(SDL_Renderer* renderer, const std::optional<SDL_Rect>& area) const {
    std::vector<SDL_Vertex>& batch = batch_;
    batch.clear();
    Clip batchClip;
    bool batchBlend = true;
    auto flushBatch = [&]() {
        if (batch.empty()) return;
        SDL_RenderSetClipRect(renderer, batchClip ? &*batchClip : nullptr);
        SDL_SetRenderDrawBlendMode(renderer, batchBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, batch.data(), static_cast<int>(batch.size()), nullptr,
                           0);
        batch.clear();
    };
    const std::size_t count = area ? reaching_.size() : primitives_.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = area ? reaching_[n] : n;
        if (area && !Overlap(bounds_[i], *area)) continue;
        const Primitive& p = primitives_[i];
        // The clip the primitive had, narrowed to the area being drawn again.
        Clip clip;
        if (p.clipped) clip = p.clip;
        if (area) {
            if (clip) {
                SDL_Rect kept{0, 0, 0, 0};
                if (!SDL_IntersectRect(&*clip, &*area, &kept)) continue;
                clip = kept;
            } else {
                clip = *area;
            }
        }
        if (p.kind == Kind::TRIANGLE) {
            if (!batch.empty() && (batchBlend != p.blend || !SameClip(batchClip, clip))) {
                flushBatch();
            }
            batchBlend = p.blend;
            batchClip = clip;
            for (int c = 0; c < 3; ++c) {
                batch.push_back({{p.points[2 * c] + shift_.x, p.points[2 * c + 1] + shift_.y},
                                 p.corners[c],
                                 {0.0f, 0.0f}});
            }
            continue;
        }
        flushBatch();
        switch (p.kind) {
            case Kind::CLEAR:
                SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
                if (area) {
                    // A clear fills every pixel with one value, as a fill without blending
                    // does inside the area.
                    SDL_RenderSetClipRect(renderer, &*area);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer, &*area);
                } else {
                    SDL_RenderSetClipRect(renderer, nullptr);
                    SDL_RenderClear(renderer);
                }
                break;
            case Kind::FILL: {
                SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
                SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
                SDL_SetRenderDrawBlendMode(renderer,
                                           p.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                const SDL_FRect rect{p.points[0], p.points[1], p.points[2], p.points[3]};
                SDL_RenderFillRectF(renderer, &rect);
                break;
            }
            case Kind::COPY:
                SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
                SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
                SDL_SetTextureAlphaMod(p.texture, p.color.a);
                SDL_RenderCopy(renderer, p.texture, nullptr, &p.dst);
                break;
            case Kind::TRIANGLE:
                break;
        }
    }
    flushBatch();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace render
