// Designer record of one enemy kind: its fighting values, the coins it pays when killed and
// how it is drawn and animated. Waves name enemies by `key`.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "data/AnimationTimings.h"

namespace game {

struct EnemyRecord {
    std::string key;   // what waves refer to
    std::string name;  // names its scene objects ("Enemy: <name>") and the wave preview
    float health = 0.0f;
    float attackPower = 0.0f;  // damage of one attack
    float coinValue = 0.0f;    // coins paid on death, before multipliers and upgrades
    bool ranged = false;
    float attackRange = 0.0f;      // metres
    float fireRate = 0.0f;         // seconds the attack timer must reach between attacks
    float speed = 0.0f;            // walking speed, metres per second
    float projectileSpeed = 0.0f;  // metres per second; ranged enemies only
    float radius = 0.0f;           // body radius, metres
    float height = 0.0f;           // body height, metres
    glm::vec4 color{1.0f};         // body colour, RGBA 0..1
    AnimationTimings animation;
};

}  // namespace game
