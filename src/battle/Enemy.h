// The enemy component the enemy templates carry; everything it does is EnemyBase's.
#pragma once

#include "battle/EnemyBase.h"

namespace game {

class Enemy : public EnemyBase {};

}  // namespace game
