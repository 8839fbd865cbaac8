// One monster kind's animations on a shared controller: the controller's states, triggers and
// parameters stay as they are, and clips are replaced by name (a heavier monster's longer
// attack with its own hit frame).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"

namespace platform {

class AnimatorOverrideController {
  public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
        : controller_(std::move(controller)) {}

    // Plays `replacement` wherever the controller plays the clip named `originalClip`.
    void SetClip(const std::string& originalClip, AnimationClip replacement);
    // The clip behind a name of the controller's: the replacement if there is one.
    const AnimationClip* FindClip(const std::string& originalClip) const;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  private:
    struct Override {
        std::string original;
        AnimationClip clip;
    };
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Override> overrides_;
};

}  // namespace platform
