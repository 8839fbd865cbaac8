/*
 * Folds the enabled groups on an object and its ancestors into one value, worked out afresh at
 * each call. The three queries share one walk up the transform parents and start from a neutral
 * value, so an object under no group gets 1 or true.
 */
#include "platform/CanvasGroup.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace platform {

namespace {
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (g->enabled()) visit(*g);
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    // Clamping each factor keeps a group at alpha 3 from brightening what a parent at 0.5 has
    // faded.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace platform
