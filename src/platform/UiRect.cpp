/*
 * Works out where a UI object lies on the canvas from its anchors, offsets, pivot and transform.
 * The rectangle queries all run Resolve, which gathers the chain of parent rectangles and then
 * works from the outermost down, carrying the plain layout and the accumulated scale and move side
 * by side. Nothing is cached, so the next query sees a changed offset or transform.
 */
#include "platform/UiRect.h"

#include <vector>

#include "platform/Canvas.h"
#include "platform/SceneObject.h"

namespace platform {

void UiRect::SetAnchoredPosition(glm::vec2 position) {
    glm::vec2 d = position - anchoredPosition();
    offsetMin += d;
    offsetMax += d;
}

void UiRect::SetSizeDelta(glm::vec2 size) {
    glm::vec2 d = size - sizeDelta();
    // The growth is split by the pivot: from 100 to 140 wide at pivot 0.5, offsetMin moves by -20
    // and offsetMax by +20, which leaves anchoredPosition unchanged.
    offsetMin -= d * pivot;
    offsetMax += d * (glm::vec2(1.0f) - pivot);
}

void UiRect::FillParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = offsetMax = {0.0f, 0.0f};
}

void UiRect::Resolve(RectF& layout, Mapping& mapping, RectF* parentLayout) const {
    // The chain up to the first object that is a canvas or whose parent has no rectangle;
    // above that lies the whole canvas.
    std::vector<const UiRect*> chain;
    for (const UiRect* r = this; r;) {
        if (r->gameObject().GetComponent<Canvas>()) break;
        chain.push_back(r);
        const Transform* p = r->transform().parent();
        r = p ? p->gameObject().GetComponent<UiRect>() : nullptr;
    }
    RectF parent = Canvas::FullRect();
    RectF rect = parent;
    Mapping m;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UiRect& r = **it;
        parent = rect;
        glm::vec2 lo = parent.min() + r.anchorMin * parent.size() + r.offsetMin;
        glm::vec2 hi = parent.min() + r.anchorMax * parent.size() + r.offsetMax;
        rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // Scale about the pivot, then move: p -> s * (p - pivot) + pivot + t, after the
        // parents' own mapping.
        const Transform& t = r.transform();
        glm::vec2 s(t.localScale.x, t.localScale.y);
        glm::vec2 pv = lo + r.pivot * (hi - lo);
        // Scaling by 2 about a pivot at 100 gives 100 - 200 = -100, so the pivot itself stays at
        // 100 until localPosition is added.
        glm::vec2 c = pv - s * pv + glm::vec2(t.localPosition.x, t.localPosition.y);
        // The offset must be updated before the scale, because c is in the parents' space and
        // takes their scale without this object's own.
        m.offset = m.scale * c + m.offset;
        m.scale = m.scale * s;
    }
    layout = rect;
    mapping = m;
    // The chain is empty when this object itself holds a Canvas; its layout is then the full
    // canvas too, with an identity mapping.
    if (parentLayout) *parentLayout = chain.empty() ? Canvas::FullRect() : parent;
}

RectF UiRect::LayoutRect() const {
    RectF layout;
    Mapping m;
    Resolve(layout, m, nullptr);
    return layout;
}

RectF UiRect::ParentLayoutRect() const {
    RectF layout, parent;
    Mapping m;
    Resolve(layout, m, &parent);
    return parent;
}

RectF UiRect::CanvasRect() const {
    RectF layout;
    Mapping m;
    Resolve(layout, m, nullptr);
    return RectF::FromMinMax(m.scale * layout.min() + m.offset, m.scale * layout.max() + m.offset);
}

RectF UiRect::CanvasRectOf(const SceneObject& object) {
    const auto* r = object.GetComponent<UiRect>();
    return r ? r->CanvasRect() : Canvas::FullRect();
}

}  // namespace platform
