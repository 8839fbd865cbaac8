// One state of a unit's state machine (running, attacking, dying). The machine on the same
// object calls Enter when the state becomes current, StateUpdate once per frame while it is,
// and Exit when another state replaces it.
#pragma once

#include "platform/Component.h"

namespace game {

class UnitState : public platform::Component {
  public:
    virtual void Enter() = 0;
    virtual void StateUpdate() = 0;
    virtual void Exit() = 0;
};

}  // namespace game
