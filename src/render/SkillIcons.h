// The icons of the in-battle skills, drawn from shapes: flame, poison flask, lightning, the
// three together, coins, faster energy, and stat raises ("skill_damage_<kind>",
// "skill_health_<kind>") that show the monster's head with a sword or heart and a rising
// arrow. Colours are their own, multiplied by the image's colour.
#pragma once

#include <string>

#include "render/Color.h"
#include "render/Shape2D.h"
#include "render/SpriteFrame.h"

namespace render {

class SkillIcons {
  public:
    static bool Known(const std::string& key);
    // False, adding nothing, for a key that is not a skill icon.
    static bool Build(const std::string& key, const SpriteFrame& frame, Color tint, Shape2D& out);
};

}  // namespace render
