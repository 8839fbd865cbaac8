#include "ui/NumberSpread.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Transform.h"

namespace game {

namespace {

// Steps in boxes: beside the wanted point first, then half a box up and out, then further.
// Nothing goes below it, where the number would cover the body that was hit.
constexpr std::array<glm::vec2, 13> kFan = {{{0.0f, 0.0f},
                                             {1.0f, 0.0f},
                                             {-1.0f, 0.0f},
                                             {0.5f, 1.0f},
                                             {-0.5f, 1.0f},
                                             {2.0f, 0.0f},
                                             {-2.0f, 0.0f},
                                             {1.5f, 1.0f},
                                             {-1.5f, 1.0f},
                                             {0.0f, 2.0f},
                                             {1.0f, 2.0f},
                                             {-1.0f, 2.0f},
                                             {0.0f, 3.0f}}};
// Bold digits are about two thirds as wide as the size; each number keeps half a size of
// air on either side and a little above and below, so two numbers never read as one.
constexpr float kGlyphWidth = 0.68f;
constexpr float kSideAir = 0.5f;
constexpr float kLineHeight = 1.15f;
// Numbers pop in a little larger than their size (the drawing's first moment).
constexpr float kGap = 1.1f;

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

}  // namespace

platform::RectF NumberSpread::Box(glm::vec2 centre, const std::string& text, float size) {
    // Characters, not bytes: a minus sign takes three bytes and one glyph.
    const auto glyphs = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const float w =
        (kGlyphWidth * static_cast<float>(std::max<std::ptrdiff_t>(1, glyphs)) + kSideAir) * size;
    const float h = kLineHeight * size;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

glm::vec3 NumberSpread::Place(const platform::FloatingNumbers& numbers,
                              const platform::Camera& camera,
                              const platform::FloatingNumbers::Style& style,
                              const std::string& text, glm::vec3 wanted) {
    const glm::vec2 size = platform::Canvas::referenceSize;
    const Projector view{camera.Projection(size.x / size.y) * camera.View()};
    const std::optional<glm::vec2> centre = view.ToCanvas(wanted);
    if (!centre) return wanted;

    // Numbers slow down as they rise, so one that starts under an older one closes in on
    // it: each live number is looked at now, halfway through the rest of its life and at its
    // end, against the new one at the same moments.
    constexpr std::array<float, 3> kShares = {0.0f, 0.5f, 1.0f};
    struct Taken {
        std::array<std::optional<platform::RectF>, kShares.size()> boxes;
        std::array<float, kShares.size()> after{};  // seconds from now
    };
    std::vector<Taken> taken;
    taken.reserve(numbers.numbers().size());
    for (const platform::FloatingNumbers::Number& n : numbers.numbers()) {
        if (n.Alpha() <= 0.0f) continue;
        Taken t;
        const float left = std::max(0.0f, n.style.lifetime - n.age);
        for (std::size_t i = 0; i < kShares.size(); ++i) {
            platform::FloatingNumbers::Number later = n;
            t.after[i] = left * kShares[i];
            later.age = n.age + t.after[i];
            if (std::optional<glm::vec2> at = view.ToCanvas(later.Position())) {
                t.boxes[i] = Box(*at, n.text, n.style.size * kGap);
            }
        }
        taken.push_back(t);
    }
    if (taken.empty()) return wanted;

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

    glm::vec3 best = wanted;
    float bestOverlap = std::numeric_limits<float>::max();
    for (glm::vec2 f : kFan) {
        platform::FloatingNumbers::Number candidate;
        candidate.origin = wanted + right * (f.x * step.x) + glm::vec3(0.0f, f.y * step.y, 0.0f);
        candidate.style = style;
        float overlap = 0.0f;
        for (const Taken& t : taken) {
            for (std::size_t i = 0; i < kShares.size(); ++i) {
                if (!t.boxes[i] || t.after[i] > style.lifetime) continue;
                candidate.age = t.after[i];
                const std::optional<glm::vec2> at = view.ToCanvas(candidate.Position());
                if (at) overlap += Overlap(Box(*at, text, style.size * kGap), *t.boxes[i]);
            }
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
