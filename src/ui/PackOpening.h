// The card pack's opening as the player sees it: a tap shakes the pack, tears its top strip
// off and lets the card inside rise out while the wrapper falls away. The pack's content is
// switched on as the top tears, and its first frame buys and announces the monster; taps
// after the first do nothing.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class PackOpening : public platform::Component {
  public:
    static constexpr float kShakeTime = 0.36f;
    static constexpr float kTearTime = 0.3f;
    static constexpr float kRiseTime = 0.45f;
    static constexpr float kDropTime = 0.5f;

    platform::Ref<platform::Button> openButton;
    // The wrapper; a CanvasGroup on it fades it and everything printed on it.
    platform::Ref<platform::SceneObject> packBody;
    platform::Ref<platform::SceneObject> packTop;  // the strip that tears off, on the body
    // Hidden until the top tears; carries the MonsterPack and its card, behind the wrapper.
    platform::Ref<platform::SceneObject> packContent;
    platform::Ref<platform::SceneObject> hint;  // the hand that invites the tap
    // Canvas units the card starts below its resting place, inside the wrapper, and how far
    // above it the card rises before it settles.
    float cardStartDrop = 150.0f;
    float cardRise = 260.0f;

    // Bound to the pack's tap.
    void Open();
    bool opening() const { return opening_; }

  private:
    void Tear();
    void Drop();

    bool opening_ = false;
};

}  // namespace game
