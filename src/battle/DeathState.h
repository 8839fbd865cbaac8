// The death state of a player monster unit.
#pragma once

#include "battle/DeathStateBase.h"

namespace game {

class DeathState : public DeathStateBase {};

}  // namespace game
