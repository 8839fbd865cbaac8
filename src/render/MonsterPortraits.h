// The monster pictures of the collection: a head for every monster kind ("icon_skeleton",
// "icon_naga", ...) and a badge for its ability ("ability_skeleton", ...), drawn from shapes
// in colours of their own and multiplied by the image's colour.
#pragma once

#include <string>

#include "render/Color.h"
#include "render/Shape2D.h"
#include "render/SpriteFrame.h"

namespace render {

class MonsterPortraits {
  public:
    static bool Known(const std::string& key);
    // False, adding nothing, for a key that is not a portrait or badge.
    static bool Build(const std::string& key, const SpriteFrame& frame, Color tint, Shape2D& out);
};

}  // namespace render
