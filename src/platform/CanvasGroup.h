// Fades and switches off a whole UI subtree at once: its alpha multiplies into every graphic
// below it, and interactable / blocksRaycasts hold for everything below unless an enclosing
// group already switched them off.
#pragma once

#include "platform/Component.h"

namespace platform {

class SceneObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    // False lets taps pass through every graphic below to whatever lies underneath.
    bool blocksRaycasts = true;

    // The product of the alphas (each clamped to 0..1) of the enabled groups on the object
    // and its parents.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);
};

}  // namespace platform
