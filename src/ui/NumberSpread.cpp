#include "ui/NumberSpread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Transform.h"

namespace game {

namespace {

// Steps in boxes, nearest first: beside the wanted point, then a row up (every other row
// half a box aside, like bricks), and so on. Nothing goes below it, where the number would
// cover the body that was hit.
constexpr int kFanRows = 5;
constexpr int kFanColumns = 7;  // 0, +1, -1, +2, -2, +3, -3
std::vector<glm::vec2> MakeFan() {
    std::vector<glm::vec2> fan;
    for (int row = 0; row < kFanRows; ++row) {
        const float shift = row % 2 == 1 ? 0.5f : 0.0f;
        for (int c = 0; c < kFanColumns; ++c) {
            const float column = static_cast<float>((c + 1) / 2) * (c % 2 == 1 ? 1.0f : -1.0f);
            fan.push_back({column + (column < 0.0f ? -shift : shift), static_cast<float>(row)});
        }
    }
    std::stable_sort(fan.begin(), fan.end(),
                     [](glm::vec2 a, glm::vec2 b) { return glm::dot(a, a) < glm::dot(b, b); });
    return fan;
}
const std::vector<glm::vec2>& Fan() {
    static const std::vector<glm::vec2> fan = MakeFan();
    return fan;
}
// Bold digits are about two thirds as wide as the size; each number keeps half a size of
// air on either side and a little above and below, so two numbers never read as one.
constexpr float kGlyphWidth = 0.68f;
constexpr float kSideAir = 0.5f;
constexpr float kLineHeight = 1.15f;
// Numbers pop in a little larger than their size (the drawing's first moment).
constexpr float kGap = 1.1f;
constexpr auto kShares = NumberSpread::kShares;
// Sweeps are only taken where the camera's depth leaves room for rounding; nearer, a number
// is weighed whatever its place.
constexpr float kSafeDepth = 1e-2f;

struct Projector {
    glm::mat4 viewProjection;

    std::optional<glm::vec2> ToCanvas(glm::vec3 world) const {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        if (clip.w <= 1e-4f) return std::nullopt;
        const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        const glm::vec2 size = platform::Canvas::referenceSize;
        return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
    }
};

float Overlap(const platform::RectF& a, const platform::RectF& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The width and height of the box of that text and size.
glm::vec2 BoxSize(const std::string& text, float size) {
    // Characters, not bytes: a minus sign takes three bytes and one glyph.
    const auto glyphs = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return {
        (kGlyphWidth * static_cast<float>(std::max<std::ptrdiff_t>(1, glyphs)) + kSideAir) * size,
        kLineHeight * size};
}

platform::RectF BoxAt(glm::vec2 centre, glm::vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

using Bounds = NumberSpread::Bounds;

bool Meet(const Bounds& a, const Bounds& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}
bool Finite(const Bounds& a) {
    return std::isfinite(a.lo.x) && std::isfinite(a.lo.y) && std::isfinite(a.hi.x) &&
           std::isfinite(a.hi.y);
}
bool Meet(const Bounds& a, const platform::RectF& b) {
    return a.lo.x <= b.xMax() && b.x <= a.hi.x && a.lo.y <= b.yMax() && b.y <= a.hi.y;
}
void Grow(Bounds& a, const Bounds& b) {
    a.lo = glm::min(a.lo, b.lo);
    a.hi = glm::max(a.hi, b.hi);
}

// The canvas point of a world point, when it stands far enough in front of the camera for the
// rounding of its projection to stay small.
std::optional<glm::vec2> SafeCanvas(const glm::mat4& viewProjection, glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    if (!(clip.w >= kSafeDepth)) return std::nullopt;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    const glm::vec2 size = platform::Canvas::referenceSize;
    const glm::vec2 p((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

// Every box of that size centred on a point of the straight rise between two canvas points
// lies inside the result: a straight line in front of the camera stays straight on the canvas,
// and the margin covers the rounding of each point's own projection.
Bounds SweptBounds(glm::vec2 from, glm::vec2 to, glm::vec2 boxSize) {
    const glm::vec2 far = glm::max(glm::abs(from), glm::abs(to)) + boxSize;
    const glm::vec2 margin = boxSize * 0.5f + 1.0f + far * 1e-4f;
    return Bounds{glm::min(from, to) - margin, glm::max(from, to) + margin};
}

}  // namespace

platform::RectF NumberSpread::Box(glm::vec2 centre, const std::string& text, float size) {
    return BoxAt(centre, BoxSize(text, size));
}

NumberSpread::Sweep NumberSpread::SweepOf(const platform::FloatingNumbers::Number& n) const {
    Sweep sweep;
    sweep.serial = n.serial;
    sweep.boxSize = BoxSize(n.text, n.style.size * kGap);
    const std::optional<glm::vec2> from = SafeCanvas(viewProjection_, n.origin);
    const std::optional<glm::vec2> to = SafeCanvas(viewProjection_, n.PositionAt(n.style.lifetime));
    if (from && to) {
        sweep.bounded = true;
        sweep.to = *to;
        sweep.whole = SweptBounds(*from, *to, sweep.boxSize);
        sweep.bounded = Finite(sweep.whole);
    }
    return sweep;
}

void NumberSpread::Follow(const platform::FloatingNumbers& numbers,
                          const glm::mat4& viewProjection) {
    const std::vector<platform::FloatingNumbers::Number>& live = numbers.numbers();
    if (&numbers != followed_ || viewProjection != viewProjection_) {
        followed_ = &numbers;
        viewProjection_ = viewProjection;
        sweeps_.clear();
    }
    // Numbers only go and come at the end, with ever larger serials. Those swept before that
    // are still live are the ones from the first live serial on: when their last is where the
    // count puts it, none between has gone, and only the newcomers after it are swept.
    std::size_t gone = 0;
    while (gone < sweeps_.size() && !live.empty() && sweeps_[gone].serial < live.front().serial) {
        ++gone;
    }
    const std::size_t kept = live.empty() ? 0 : sweeps_.size() - gone;
    if (kept <= live.size() && (kept == 0 || live[kept - 1].serial == sweeps_.back().serial)) {
        sweeps_.erase(sweeps_.begin(),
                      sweeps_.begin() + static_cast<std::ptrdiff_t>(sweeps_.size() - kept));
        for (std::size_t k = kept; k < live.size(); ++k) sweeps_.push_back(SweepOf(live[k]));
        return;
    }
    // Some went from the middle: both lists are in the order the numbers came.
    nextSweeps_.clear();
    std::size_t k = 0;
    for (const platform::FloatingNumbers::Number& n : live) {
        while (k < sweeps_.size() && sweeps_[k].serial < n.serial) ++k;
        nextSweeps_.push_back(k < sweeps_.size() && sweeps_[k].serial == n.serial ? sweeps_[k]
                                                                                  : SweepOf(n));
    }
    std::swap(sweeps_, nextSweeps_);
}

std::uint64_t NumberSpread::SpotsMet(const Bounds& bounds) const {
    if (!gridded_ || !Finite(bounds)) return ~std::uint64_t{0};
    // The same division for both boxes puts a point they share in one cell that both cover.
    const glm::vec2 lo = glm::floor((bounds.lo - gridOrigin_) / cell_);
    const glm::vec2 hi = glm::floor((bounds.hi - gridOrigin_) / cell_);
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x >= static_cast<float>(columns_) ||
        lo.y >= static_cast<float>(rows_)) {
        return 0;
    }
    const int x0 = std::max(0, static_cast<int>(lo.x));
    const int y0 = std::max(0, static_cast<int>(lo.y));
    const int x1 = std::min(columns_ - 1, static_cast<int>(hi.x));
    const int y1 = std::min(rows_ - 1, static_cast<int>(hi.y));
    std::uint64_t met = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) met |= cells_[static_cast<std::size_t>(y * columns_ + x)];
    }
    return met;
}

glm::vec3 NumberSpread::Place(const platform::FloatingNumbers& numbers,
                              const platform::Camera& camera,
                              const platform::FloatingNumbers::Style& style,
                              const std::string& text, glm::vec3 wanted) {
    const glm::vec2 size = platform::Canvas::referenceSize;
    const Projector view{camera.Projection(size.x / size.y) * camera.View()};
    const std::optional<glm::vec2> centre = view.ToCanvas(wanted);
    if (!centre) return wanted;

    // One box step in world units at the wanted point's depth, along the camera's right and
    // the world's up, so a step on the canvas is a box wide and a box tall.
    const glm::vec3 right = camera.transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const std::optional<glm::vec2> besideRight = view.ToCanvas(wanted + right);
    const std::optional<glm::vec2> besideUp = view.ToCanvas(wanted + glm::vec3(0.0f, 1.0f, 0.0f));
    const float pxRight = besideRight ? glm::length(*besideRight - *centre) : 0.0f;
    const float pxUp = besideUp ? glm::length(*besideUp - *centre) : 0.0f;
    if (pxRight < 1e-3f || pxUp < 1e-3f) return wanted;
    const platform::RectF own = Box(*centre, text, style.size * kGap);
    const glm::vec2 step(own.w / pxRight, own.h / pxUp);
    // Farther aside than the widest spot of the fan, a number can never be in the way.
    const float reach = (static_cast<float>(kFanColumns / 2) + 1.0f) * own.w;
    const glm::vec2 ownSize(own.w, own.h);
    const auto spotOrigin = [&](glm::vec2 f) {
        return wanted + right * (f.x * step.x) + glm::vec3(0.0f, f.y * step.y, 0.0f);
    };

    // What each spot's box sweeps over the new number's rise, and a grid of box-sized cells
    // over all of them: a live number that sweeps none of it can add nothing to any spot.
    const std::vector<glm::vec2>& fan = Fan();
    static_assert(kFanRows * kFanColumns <= 64, "a spot is a bit of a 64-bit word");
    spots_.clear();
    Bounds all{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
    gridded_ = true;
    for (glm::vec2 f : fan) {
        const glm::vec3 origin = spotOrigin(f);
        const auto from = SafeCanvas(view.viewProjection, origin);
        const auto to =
            SafeCanvas(view.viewProjection, origin + glm::vec3(0.0f, style.riseHeight, 0.0f));
        spots_.push_back(std::nullopt);
        if (!from || !to) {
            gridded_ = false;
            continue;
        }
        spots_.back() = SweptBounds(*from, *to, ownSize);
        if (!Finite(*spots_.back())) gridded_ = false;
        Grow(all, *spots_.back());
    }
    if (gridded_) {
        cell_ = glm::max(ownSize, glm::vec2(1.0f));
        gridOrigin_ = all.lo;
        const glm::vec2 span = glm::ceil((all.hi - all.lo) / cell_) + 1.0f;
        // A fan seen so slanted that it spans the canvas many times over is weighed whole.
        gridded_ = span.x * span.y <= 4096.0f;
        if (gridded_) {
            columns_ = static_cast<int>(span.x);
            rows_ = static_cast<int>(span.y);
            cells_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
            for (std::size_t s = 0; s < spots_.size(); ++s) {
                const glm::vec2 lo = glm::floor((spots_[s]->lo - gridOrigin_) / cell_);
                const glm::vec2 hi = glm::floor((spots_[s]->hi - gridOrigin_) / cell_);
                const int x0 = std::max(0, static_cast<int>(lo.x));
                const int y0 = std::max(0, static_cast<int>(lo.y));
                const int x1 = std::min(columns_ - 1, static_cast<int>(hi.x));
                const int y1 = std::min(rows_ - 1, static_cast<int>(hi.y));
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        cells_[static_cast<std::size_t>(y * columns_ + x)] |= std::uint64_t{1} << s;
                    }
                }
            }
        }
    }
    Follow(numbers, view.viewProjection);

    // Numbers slow down as they rise, so one that starts under an older one closes in on
    // it: each live number is looked at now and at moments through the rest of its life up to
    // its end, against the new one at the same moments (kShares).
    taken_.clear();
    near_.resize(fan.size());
    for (auto& list : near_) list.clear();
    const std::vector<platform::FloatingNumbers::Number>& live = numbers.numbers();
    for (std::size_t k = 0; k < live.size(); ++k) {
        const Sweep& sweep = sweeps_[k];
        std::uint64_t met = ~std::uint64_t{0};
        if (sweep.bounded) {
            if (gridded_ && !Meet(all, sweep.whole)) continue;
            met = SpotsMet(sweep.whole);
            if (met == 0) continue;
        }
        const platform::FloatingNumbers::Number& n = live[k];
        const glm::vec2 boxSize = sweep.boxSize;
        if (n.Alpha() <= 0.0f) continue;
        const std::optional<glm::vec2> now = view.ToCanvas(n.Position());
        if (!now) continue;
        const platform::RectF box = BoxAt(*now, boxSize);
        if (std::abs(now->x - centre->x) > reach + box.w) continue;
        // What is left of its rise runs from where it is now.
        if (sweep.bounded) met &= SpotsMet(SweptBounds(*now, sweep.to, boxSize));
        if (met == 0) continue;
        Taken t;
        t.number = &n;
        t.boxSize = boxSize;
        const float left = std::max(0.0f, n.style.lifetime - n.age);
        t.left = left;
        for (std::size_t i = 0; i < kShares.size(); ++i) t.after[i] = left * kShares[i];
        const auto index = static_cast<std::uint32_t>(taken_.size());
        taken_.push_back(t);
        for (std::size_t s = 0; s < fan.size(); ++s) {
            if ((met >> s) & 1u) near_[s].push_back(index);
        }
    }
    if (taken_.empty()) return wanted;

    // The spot taken is the least covered, the nearer of the fan on a tie. The spots are
    // weighed the least crowded first, so that a low best comes early and gives the others up
    // soon: the sum only grows, so a spot is given up once it cannot beat the best (a nearer
    // spot may still tie it, a farther one may not).
    order_.resize(fan.size());
    for (std::size_t s = 0; s < fan.size(); ++s) order_[s] = static_cast<std::uint32_t>(s);
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return near_[a].size() < near_[b].size();
    });
    glm::vec3 best = wanted;
    float bestOverlap = std::numeric_limits<float>::max();
    std::size_t bestSpot = fan.size();
    for (const std::uint32_t s : order_) {
        const bool nearer = s < bestSpot;
        if (!nearer && bestOverlap <= 0.0f) continue;
        const auto beaten = [&](float sum) {
            return nearer ? sum > bestOverlap : sum >= bestOverlap;
        };
        platform::FloatingNumbers::Number candidate;
        candidate.origin = spotOrigin(fan[s]);
        candidate.style.lifetime = style.lifetime;
        candidate.style.riseHeight = style.riseHeight;
        const std::optional<Bounds>& spot = spots_[s];
        // A box outside what the spot sweeps adds nothing and is not worked out; what does add
        // is added in the same order, so the sums are the very ones of weighing everything.
        float overlap = 0.0f;
        // Numbers that came in one frame with one look are as old and have as long to go, so
        // the new one's points at their moments are worked out once for the lot.
        float pointsLeft = std::numeric_limits<float>::quiet_NaN();
        std::array<std::optional<glm::vec2>, kShares.size()> points;
        unsigned pointsKnown = 0;
        bool given = false;
        for (const std::uint32_t index : near_[s]) {
            Taken& t = taken_[index];
            if (!(t.left == pointsLeft)) {
                pointsLeft = t.left;
                pointsKnown = 0;
            }
            for (std::size_t i = 0; i < kShares.size(); ++i) {
                if (t.after[i] > style.lifetime) continue;
                if (!(t.known & (1u << i))) {
                    t.known |= 1u << i;
                    const platform::FloatingNumbers::Number& n = *t.number;
                    if (auto at = view.ToCanvas(n.PositionAt(n.age + t.after[i]))) {
                        t.boxes[i] = BoxAt(*at, t.boxSize);
                    }
                }
                if (!t.boxes[i]) continue;
                if (spot && !Meet(*spot, *t.boxes[i])) continue;
                if (!(pointsKnown & (1u << i))) {
                    pointsKnown |= 1u << i;
                    points[i] = view.ToCanvas(candidate.PositionAt(t.after[i]));
                }
                const std::optional<glm::vec2>& at = points[i];
                if (!at) continue;
                overlap += Overlap(BoxAt(*at, ownSize), *t.boxes[i]);
                if (beaten(overlap)) {
                    given = true;
                    break;
                }
            }
            if (given) break;
        }
        if (!given && (overlap < bestOverlap || (nearer && overlap == bestOverlap))) {
            best = candidate.origin;
            bestOverlap = overlap;
            bestSpot = s;
        }
    }
    return best;
}

}  // namespace game
