// A canvas widget for the interface tests: an object with an image over the given rectangle,
// anchored at its parent's corner so the rectangle is in the parent's units.
#pragma once

#include "platform/Image.h"
#include "platform/RectF.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace testing_support {

inline platform::SceneObject* UiWidget(platform::Scene& scene, const char* name,
                                       platform::SceneObject* parent, platform::RectF r) {
    platform::SceneObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->offsetMin = r.min();
    rect->offsetMax = r.max();
    o->AddComponent<platform::Image>();
    return o;
}

}  // namespace testing_support
