// The icons of the home screen's bottom menu ("tab_battle", "tab_cards", "tab_merge",
// "tab_shop", "tab_upgrades"), of the battle upgrades ("chest", "boot") and of the settings and
// battle controls ("gear", "pause"). They keep their
// shape in the centred square of their rectangle; the image colour multiplies their own
// colours, so a grey image dims them and white shows them as drawn.
#pragma once

#include <string>

#include "render/Color.h"
#include "render/RectF.h"
#include "render/Shape2D.h"

namespace render {

class MenuIcons {
  public:
    static bool Known(const std::string& key);
    // False, adding nothing, for a key that is not one of these icons.
    static bool Build(const std::string& key, RectF rect, Color tint, Shape2D& out);
};

}  // namespace render
