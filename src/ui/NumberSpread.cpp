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
// The moments of a number's remaining life at which it is checked against a new one.
constexpr std::array<float, 6> kShares = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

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

}  // namespace

platform::RectF NumberSpread::Box(glm::vec2 centre, const std::string& text, float size) {
    return BoxAt(centre, BoxSize(text, size));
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

    // Numbers slow down as they rise, so one that starts under an older one closes in on
    // it: each live number is looked at now and at moments through the rest of its life up to
    // its end, against the new one at the same moments (kShares).
    struct Taken {
        std::array<std::optional<platform::RectF>, kShares.size()> boxes;
        std::array<float, kShares.size()> after{};  // seconds from now
    };
    std::vector<Taken> taken;
    for (const platform::FloatingNumbers::Number& n : numbers.numbers()) {
        if (n.Alpha() <= 0.0f) continue;
        const std::optional<glm::vec2> now = view.ToCanvas(n.Position());
        if (!now) continue;
        const glm::vec2 boxSize = BoxSize(n.text, n.style.size * kGap);
        const platform::RectF box = BoxAt(*now, boxSize);
        if (std::abs(now->x - centre->x) > reach + box.w) continue;
        Taken t;
        const float left = std::max(0.0f, n.style.lifetime - n.age);
        for (std::size_t i = 0; i < kShares.size(); ++i) {
            t.after[i] = left * kShares[i];
            if (std::optional<glm::vec2> at = view.ToCanvas(n.PositionAt(n.age + t.after[i]))) {
                t.boxes[i] = BoxAt(*at, boxSize);
            }
        }
        taken.push_back(t);
    }
    if (taken.empty()) return wanted;

    const glm::vec2 ownSize(own.w, own.h);
    glm::vec3 best = wanted;
    float bestOverlap = std::numeric_limits<float>::max();
    for (glm::vec2 f : Fan()) {
        platform::FloatingNumbers::Number candidate;
        candidate.origin = wanted + right * (f.x * step.x) + glm::vec3(0.0f, f.y * step.y, 0.0f);
        candidate.style.lifetime = style.lifetime;
        candidate.style.riseHeight = style.riseHeight;
        // The sum only grows, so a spot is given up once it is no better than the best.
        float overlap = 0.0f;
        for (const Taken& t : taken) {
            for (std::size_t i = 0; i < kShares.size(); ++i) {
                if (!t.boxes[i] || t.after[i] > style.lifetime) continue;
                const std::optional<glm::vec2> at = view.ToCanvas(candidate.PositionAt(t.after[i]));
                if (at) overlap += Overlap(BoxAt(*at, ownSize), *t.boxes[i]);
            }
            if (overlap >= bestOverlap) break;
        }
        if (overlap < bestOverlap) {
            best = candidate.origin;
            bestOverlap = overlap;
            if (overlap <= 0.0f) break;
        }
    }
    return best;
}

}  // namespace game
