// The pictures of the monster shop: the foil card pack ("pack", without its top strip), the
// strip that tears off it ("pack_top") and the sunburst behind a revealed card ("rays"). The
// pack pictures fill their whole rectangle; a non-white image colour re-hues the foil.
#pragma once

#include <string>

#include "render/Color.h"
#include "render/RectF.h"
#include "render/Shape2D.h"

namespace render {

class PackPictures {
  public:
    static bool Known(const std::string& key);
    // False, adding nothing, for a key that is not one of these pictures.
    static bool Build(const std::string& key, RectF rect, Color tint, float unit, Shape2D& out);
};

}  // namespace render
