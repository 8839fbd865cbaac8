// The death state of an enemy.
#pragma once

#include "battle/DeathStateBase.h"

namespace game {

class EnemyDeathState : public DeathStateBase {};

}  // namespace game
