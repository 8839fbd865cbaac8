// The card pack's opening as the player sees it, played by itself as the pack appears: the
// pack jolts, its top strip tears off, the card inside rises out while the reveal's name comes
// up, and the wrapper falls away as the card settles. Presentation only: the monster was bought,
// granted and saved by the pack's MonsterPack on the same first frame.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class PackOpening : public platform::Component {
  public:
    // Seconds from the pack's first frame. The card is out of the wrapper at kShakeTime +
    // kRiseTime, close to the reveal's 0.3 s, so the name arrives with the card.
    static constexpr float kShakeTime = 0.1f;
    static constexpr float kTearTime = 0.22f;
    static constexpr float kRiseTime = 0.24f;
    static constexpr float kDropTime = 0.45f;
    static constexpr float kOpenTime = kShakeTime + kRiseTime + kDropTime;

    // The wrapper; a CanvasGroup on it fades it and everything printed on it.
    platform::Ref<platform::SceneObject> packBody;
    platform::Ref<platform::SceneObject> packTop;  // the strip that tears off, on the body
    // The card, behind the wrapper; hidden until the top tears.
    platform::Ref<platform::SceneObject> packContent;
    // Canvas units the card starts below its resting place, inside the wrapper, and how far
    // above it the card rises before it settles.
    float cardStartDrop = 100.0f;
    float cardRise = 200.0f;

    void OnStart() override;

  private:
    void Tear();
    void Drop();
};

}  // namespace game
