#include "ui/ControlHighlight.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Time.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318531f;
// The bands reach this far past the canvas, so a letterboxed window shows no bright seam.
constexpr float kBeyond = 600.0f;
// What a picture kept on the canvas leaves free along its edges.
constexpr float kEdgeMargin = 24.0f;

// Puts the rectangle's pivot at a canvas point, whatever its parent's rectangle.
void PlacePivot(platform::UiRect& rect, glm::vec2 canvasPoint) {
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    const platform::Transform* parent = rect.transform().parent();
    const platform::RectF parentRect = parent ? platform::UiRect::CanvasRectOf(parent->gameObject())
                                              : platform::Canvas::FullRect();
    rect.SetAnchoredPosition(canvasPoint - parentRect.min());
}

void PlaceBox(platform::UiRect& rect, glm::vec2 min, glm::vec2 max) {
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.offsetMin = min;
    rect.offsetMax = glm::max(min, max);
}

}  // namespace

bool ControlHighlight::ShownRect(const platform::SceneObject* control, platform::RectF& rect) {
    if (!control || !control->activeInHierarchy()) return false;
    const auto* ui = control->GetComponent<platform::UiRect>();
    if (!ui) return false;
    rect = ui->CanvasRect();
    return platform::CanvasGroup::EffectiveAlpha(*control) > 0.0f;
}

void ControlHighlight::OnEnable() { Place(); }

void ControlHighlight::OnUpdate() { Place(); }

void ControlHighlight::Place() {
    platform::RectF control;
    const bool shown = target && ShownRect(target(), control);
    if (platform::CanvasGroup* g = group.Get()) {
        g->alpha = shown ? 1.0f : 0.0f;
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
    if (!shown) return;

    const glm::vec2 canvas = platform::Canvas::referenceSize;
    const glm::vec2 lo = control.min() - glm::vec2(holePadding);
    const glm::vec2 hi = control.max() + glm::vec2(holePadding);
    const glm::vec2 far0(-kBeyond), far1 = canvas + glm::vec2(kBeyond);
    if (auto* top = maskBands[0].Get()) PlaceBox(*top, far0, {far1.x, lo.y});
    if (auto* bottom = maskBands[1].Get()) PlaceBox(*bottom, {far0.x, hi.y}, far1);
    if (auto* left = maskBands[2].Get()) PlaceBox(*left, {far0.x, lo.y}, {lo.x, hi.y});
    if (auto* right = maskBands[3].Get()) PlaceBox(*right, {hi.x, lo.y}, {far1.x, hi.y});
    if (auto* ring = frame.Get()) {
        const glm::vec2 size = hi - lo;
        ring->SetSizeDelta(size);
        PlacePivot(*ring, lo + size * ring->pivot);
    }

    // Half a bob there and back, on real time so that it moves while the game is paused.
    const double phase = std::fmod(platform::Time::unscaledTime() / bobSeconds, 1.0);
    const float lift = 0.5f - 0.5f * std::cos(static_cast<float>(phase) * kTwoPi);
    for (const Attachment& a : attachments) {
        platform::UiRect* rect = a.rect.Get();
        if (!rect) continue;
        glm::vec2 point = control.min() + a.anchor * control.size() + a.offset;
        if (a.bobs) {
            point += bob * lift;
        } else {
            // The whole picture stays on the canvas: a control near an edge pushes it in.
            const glm::vec2 size = rect->sizeDelta();
            const glm::vec2 lowest = size * rect->pivot + glm::vec2(kEdgeMargin);
            const glm::vec2 highest = canvas - (size - size * rect->pivot) - glm::vec2(kEdgeMargin);
            point = glm::clamp(point, lowest, glm::max(lowest, highest));
        }
        PlacePivot(*rect, point);
    }
}

}  // namespace game
