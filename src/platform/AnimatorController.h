// The shared description of how one kind of character animates: its clips, its states (each
// playing one clip by name), the named triggers that jump to a state, and the float and bool
// parameters with their starting values. Animators read it; nothing here changes at play time.
#pragma once

#include <string>
#include <vector>

#include "platform/AnimationClip.h"

namespace platform {

class AnimatorController {
  public:
    struct State {
        std::string name;
        std::string clip;  // clip name; an override controller may swap the clip behind it
        float speed = 1.0f;
        // A float parameter that also scales the playback rate (walk cycles that follow the
        // agent's speed); empty for none.
        std::string speedParameter;
        // When a non-looping clip ends: stay on its last frame (a death), or go on to
        // `exitState` (empty: the default state).
        bool holdLastFrame = false;
        std::string exitState;
    };
    struct Trigger {
        std::string name;
        std::string targetState;
    };
    struct FloatParameter {
        std::string name;
        float value = 0.0f;
    };
    struct BoolParameter {
        std::string name;
        bool value = false;
    };

    // Adding a clip or state with a name already used replaces the earlier one.
    void AddClip(AnimationClip clip);
    // The first state added becomes the default state unless one is set.
    State& AddState(const std::string& name, const std::string& clipName);
    void AddTrigger(const std::string& name, const std::string& targetState);
    void AddFloat(const std::string& name, float value = 0.0f);
    void AddBool(const std::string& name, bool value = false);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    const std::string& defaultState() const { return defaultState_; }
    const AnimationClip* FindClip(const std::string& name) const;
    const State* FindState(const std::string& name) const;
    const Trigger* FindTrigger(const std::string& name) const;
    const FloatParameter* FindFloat(const std::string& name) const;
    const BoolParameter* FindBool(const std::string& name) const;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Trigger>& triggers() const { return triggers_; }
    const std::vector<FloatParameter>& floats() const { return floats_; }
    const std::vector<BoolParameter>& bools() const { return bools_; }

  private:
    std::string defaultState_;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
    std::vector<Trigger> triggers_;
    std::vector<FloatParameter> floats_;
    std::vector<BoolParameter> bools_;
};

}  // namespace platform
