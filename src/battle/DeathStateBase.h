// The last state of every unit: the death animation, the death material on the body, and
// after 2 s of game time a 2 s sink into the ground, after which the unit's object is
// destroyed. Nothing leaves this state. Both delays run on game time, so a paused game
// holds the body where it is.
#pragma once

#include <memory>

#include "battle/UnitState.h"
#include "platform/Ref.h"
#include "platform/SkinnedMesh.h"
#include "ui/MaterialChanger.h"

namespace game {

class DeathStateBase : public UnitState {
  public:
    static constexpr float kSinkDelay = 2.0f;
    static constexpr float kSinkDuration = 2.0f;
    static constexpr float kSinkDepth = 1.25f;

    platform::Ref<platform::SkinnedMesh> meshRenderer;
    std::shared_ptr<const MaterialChanger> materialChanger;

    void Enter() override;
    void StateUpdate() override {}
    void Exit() override {}

  private:
    void Sink();
};

}  // namespace game
