// Plays a controller's states on one character: named triggers jump to their state, a
// non-looping clip hands over to its exit state when it ends, and the clip's events are sent
// to the AnimationEventReceiver components on the same object when playback passes them,
// exactly once per pass. The Animation system advances every active animator once a frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/Component.h"

namespace platform {

class Animation;

class Animator : public Component {
  public:
    enum class UpdateMode { NORMAL, UNSCALED_TIME };

    // Playback rate of the whole animator.
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::NORMAL;

    // Either form starts over in the default state, triggers clear and parameters at the
    // controller's starting values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(std::shared_ptr<const AnimatorOverrideController> overrideController);
    const AnimatorController* controller() const { return controller_.get(); }
    const AnimatorOverrideController* overrideController() const { return override_.get(); }

    // A trigger stays set until a transition consumes it: one per step, the earliest set
    // first. Names the controller does not know are ignored, as are unknown parameters.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Jumps to the start of a state at once, whatever is playing.
    void Play(const std::string& stateName);

    // Empty while there is no controller.
    const std::string& currentState() const;
    bool IsInState(const std::string& name) const { return currentState() == name; }
    const AnimationClip* currentClip() const;
    // Seconds into the current pass of the clip.
    float stateTime() const { return time_; }
    // Passes played so far plus the share of the current one (1 at the end of a clip that
    // does not loop).
    float normalizedTime() const;

    // Runtime internals: one step of `dt` seconds, before this animator's own speed.
    void Advance(float dt);

    void OnCreate() final;
    void OnDestroy() final;

  private:
    void Reset();
    void Enter(const AnimatorController::State& state);
    bool ConsumeTrigger();
    float Rate() const;
    void Playback(float step);
    // False when a receiver restarted the state or switched the animator off.
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                    std::uint64_t pass);
    void Send(const std::string& eventName);

    Animation* system_ = nullptr;
    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorOverrideController> override_;
    const AnimatorController::State* state_ = nullptr;
    mutable const AnimationClip* clip_ = nullptr;  // the state's clip, once looked up
    // The state's speed parameter among the controller's floats, once looked up.
    static constexpr int kSpeedUnread = -1;
    static constexpr int kSpeedMissing = -2;
    mutable int speedIndex_ = kSpeedUnread;
    float time_ = 0.0f;
    int loops_ = 0;
    bool freshPass_ = true;   // nothing of this pass has played: an event at 0 is still due
    std::uint64_t pass_ = 0;  // bumped on every state entry
    std::vector<std::string> triggers_;  // set, in the order they were set
    std::vector<float> floats_;          // by the controller's float parameters
    std::vector<char> bools_;            // by the controller's bool parameters
};

}  // namespace platform
