#include "platform/UiSystem.h"

#include <algorithm>
#include <map>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/LayoutList.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/UiRect.h"

namespace platform {

namespace {

// Sibling indices from the root down: comparing two paths compares hierarchy order.
std::vector<int> HierarchyPath(const SceneObject& object) {
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

int Depth(const SceneObject& object) {
    int d = 0;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) ++d;
    return d;
}

bool UnderEnabledCanvas(const SceneObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (c->enabled()) return true;
        }
    }
    return false;
}

std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const glm::vec2 lo = glm::max(a->min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a->max(), b.max()));
    return RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Marked for destruction this frame, itself or through a parent.
bool Doomed(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyPending()) return true;
    }
    return false;
}

// Whether the pointer at the point lands on the item: a raycast target no canvas group lets
// taps through, inside its rectangle and the windows of the scroll views above it.
bool TakesPointerAt(const UiSystem::DrawItem& item, glm::vec2 p) {
    return item.graphic.raycastTarget && item.blocksRaycasts && item.rect.Contains(p) &&
           (!item.clip || item.clip->Contains(p));
}

// The nearest enabled button on the object or above it, as a tap on the object finds it.
Button* ButtonAbove(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (Button* b : t->gameObject().GetComponents<Button>()) {
            if (b->enabled()) return b;
        }
    }
    return nullptr;
}

// The outermost object above `cover` (itself included) that holds neither `held` nor the
// canvas both sit on: the panel a player sees over `held`.
SceneObject& TopLevelPanel(SceneObject& cover, const SceneObject& held) {
    SceneObject* panel = &cover;
    for (Transform* t = &cover.transform(); t->parent(); t = t->parent()) {
        Transform* up = t->parent();
        if (held.transform().IsChildOf(*up)) break;
        bool canvasRoot = false;
        for (Canvas* c : up->gameObject().GetComponents<Canvas>()) {
            canvasRoot = canvasRoot || (c->enabled() && !UnderEnabledCanvas(up->gameObject()));
        }
        if (canvasRoot) break;
        panel = &up->gameObject();
    }
    return *panel;
}

}  // namespace

void UiSystem::ForEachGraphicInDrawOrder(const std::function<void(const DrawItem&)>& visit) const {
    struct Root {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Root> roots;
    for (Canvas* c : scene().FindComponents<Canvas>()) {
        if (!c->enabled() || UnderEnabledCanvas(c->gameObject())) continue;
        roots.push_back({c, HierarchyPath(c->gameObject())});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder)
            return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.path < b.path;
    });

    std::map<const Graphic*, glm::vec4> tints;
    for (Button* b : scene().FindComponents<Button>()) {
        if (!b->enabled()) continue;
        if (const Graphic* g = b->TargetGraphic()) tints.emplace(g, b->CurrentTint());
    }

    for (const Root& root : roots) {
        const Canvas& canvas = *root.canvas;
        SceneObject& top = root.canvas->gameObject();
        const Transform* above = top.transform().parent();
        float alpha = above ? CanvasGroup::EffectiveAlpha(above->gameObject()) : 1.0f;
        bool blocks = above ? CanvasGroup::EffectiveBlocksRaycasts(above->gameObject()) : true;
        // Depth first, carrying the canvas groups and the scroll views' windows down instead of
        // walking up for every graphic.
        std::optional<RectF> clip;
        std::function<void(SceneObject&, float, bool)> walk = [&](SceneObject& o, float a,
                                                                  bool bl) {
            for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                a *= std::clamp(g->alpha, 0.0f, 1.0f);
                bl = bl && g->blocksRaycasts;
            }
            for (Graphic* g : o.GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                auto tint = tints.find(g);
                visit(DrawItem{canvas, *g, UiRect::CanvasRectOf(o), a,
                               tint == tints.end() ? glm::vec4(1.0f) : tint->second, bl, clip});
            }
            const std::optional<RectF> outer = clip;
            for (ScrollView* view : o.GetComponents<ScrollView>()) {
                if (view->enabled()) clip = Intersect(clip, UiRect::CanvasRectOf(o));
            }
            // A visit may re-order or add children; walk the list as it was.
            const std::vector<Transform*> children = o.transform().children();
            for (Transform* c : children) {
                if (c->gameObject().activeSelf()) walk(c->gameObject(), a, bl);
            }
            clip = outer;
        };
        walk(top, alpha, blocks);
    }
}

Graphic* UiSystem::Raycast(glm::vec2 canvasPoint) const {
    Graphic* hit = nullptr;
    ForEachGraphicInDrawOrder([&](const DrawItem& item) {
        if (TakesPointerAt(item, canvasPoint)) hit = &item.graphic;
    });
    return hit;
}

Button* UiSystem::HitTest(glm::vec2 canvasPoint) const {
    Graphic* g = Raycast(canvasPoint);
    return g ? ButtonAbove(g->gameObject()) : nullptr;
}

SceneObject* UiSystem::CoverOver(const Button& button) const {
    struct Target {
        DrawItem item;
        bool own;
    };
    // One walk for every point tried: a tap's points are tested against this list, by the
    // pointer's own rule, so a graphic scrolled out of its window covers nothing.
    std::vector<Target> targets;
    const Transform& held = button.transform();
    ForEachGraphicInDrawOrder([&](const DrawItem& item) {
        if (!item.graphic.raycastTarget || !item.blocksRaycasts) return;
        targets.push_back({item, item.graphic.transform().IsChildOf(held)});
    });
    const auto topAt = [&](glm::vec2 p) -> const Target* {
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (TakesPointerAt(it->item, p)) return &*it;
        }
        return nullptr;
    };

    // The centre first, as a finger aims; then a grid over the rest, so a button only partly
    // under a panel still takes the tap where it shows.
    constexpr int kGrid = 5;
    const RectF screen = Canvas::FullRect();
    const Target* firstCover = nullptr;
    for (const Target& own : targets) {
        if (!own.own) continue;
        // Only the part on the screen, and inside its scroll windows, can be touched.
        const RectF reach = own.item.clip ? *Intersect(own.item.clip, screen) : screen;
        const glm::vec2 lo = glm::max(own.item.rect.min(), reach.min());
        const glm::vec2 hi = glm::min(own.item.rect.max(), reach.max());
        if (lo.x > hi.x || lo.y > hi.y) continue;
        const RectF r = RectF::FromMinMax(lo, hi);
        std::vector<glm::vec2> points{r.center()};
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                points.push_back({r.x + r.w * (i + 0.5f) / kGrid, r.y + r.h * (j + 0.5f) / kGrid});
            }
        }
        for (glm::vec2 p : points) {
            const Target* top = topAt(p);
            if (!top) continue;  // the edge of a scroll window: nothing takes the pointer there
            // A part of the control is the control, even one with a button of its own that
            // lies over it (a tutorial's prompt that passes its taps on).
            if (top->own) return nullptr;
            if (!firstCover) firstCover = top;
        }
    }
    if (!firstCover) return nullptr;
    return &TopLevelPanel(firstCover->item.graphic.gameObject(), button.gameObject());
}

void UiSystem::QueueClick(Button& button, std::function<void(bool clicked)> done) {
    queued_.push_back({Ref<Button>(&button), std::move(done)});
}

std::vector<Button*> UiSystem::QueuedClickButtons() const {
    std::vector<Button*> out;
    for (const QueuedClick& q : queued_) {
        if (Button* b = q.button.Get()) out.push_back(b);
    }
    return out;
}

Button* UiSystem::pressedButton() const { return pressed_.Get(); }

void UiSystem::CancelPress() {
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_.Reset();
}

void UiSystem::RebuildLayouts() {
    std::vector<LayoutList*> lists;
    for (LayoutList* l : scene().FindComponents<LayoutList>()) {
        if (l->enabled()) lists.push_back(l);
    }
    // Parents first, so a nested list sees the size its parent gave it.
    std::stable_sort(lists.begin(), lists.end(), [](LayoutList* a, LayoutList* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    for (LayoutList* l : lists) l->Rebuild();
}

void UiSystem::OnInput() {
    RebuildLayouts();
    // Clicks queued while these run wait for the next frame.
    std::vector<QueuedClick> clicks = std::move(queued_);
    queued_.clear();
    for (QueuedClick& q : clicks) {
        Button* b = q.button.Get();
        const bool clicked = b && !Doomed(b->gameObject()) && b->Click();
        if (clicked) Clicked(*b);
        if (q.done) q.done(clicked);
    }
    // A click needs the press and the release on the same button, in whichever frames they
    // fall: a panel that opened over the button in between takes the release.
    const std::vector<Input::PointerEvent> events = scene().input().pointerEvents();
    for (const Input::PointerEvent& e : events) {
        if (Button* old = pressed_.Get()) old->SetPressed(false);
        if (e.down) {
            Button* b = HitTest(e.position);
            pressed_ = b;
            if (b) b->SetPressed(true);
        } else {
            Button* b = pressed_.Get();
            pressed_.Reset();
            if (b && !Doomed(b->gameObject()) && HitTest(e.position) == b && b->Click()) {
                Clicked(*b);
            }
        }
    }
}

void UiSystem::OnSceneCleared() { pressed_.Reset(); }

// Objects go at the end of the frame, so the button outlives its own bindings' effects.
void UiSystem::Clicked(Button& button) { onButtonClicked.Raise(button); }

}  // namespace platform
