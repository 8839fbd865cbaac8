// Poses the merge board along its animator's merge clip: the flanking cards arc into the
// centre, the centre card shakes as they arrive, and a flash with turning rays swells over it
// and fades. It only moves and tints; the merge itself is the clip's event.
#pragma once

#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace game {

class MergeArea;

class MergeAnimation : public platform::Component {
  public:
    // Shares of the clip: the flanks reach the centre, the flash starts, and it peaks where
    // the scene puts the merge event.
    static constexpr float kGatherEnd = 0.55f;
    static constexpr float kFlashStart = 0.45f;
    static constexpr float kFlashPeak = 0.8f;
    // Canvas units the flanks rise on their way in.
    static constexpr float kArcHeight = 110.0f;
    static constexpr float kShakeDegrees = 7.0f;

    std::string mergeState = "Merge";
    platform::Ref<MergeArea> mergeArea;
    platform::Ref<platform::Image> flash;
    platform::Ref<platform::CanvasGroup> rays;  // faded as one

    void OnUpdate() override;

  private:
    // Everything back where the board put it.
    void Rest();

    bool posed_ = false;
};

}  // namespace game
