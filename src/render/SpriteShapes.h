// The game's pictures, drawn from shapes instead of art files: panels, buttons and rounded
// boxes that take their image's colour, and icons (gem, coin, energy, lock, arrow, hand, star,
// heart, sword, bow, monster portraits and ability badges, the shop's pack pictures, the skill
// icons, the menu and upgrade icons) with colours of their own that a non-white image colour
// re-hues or dims. An unknown key draws a rounded box, so a typo still shows its place.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "render/Color.h"
#include "render/RectF.h"
#include "render/Shape2D.h"

namespace render {

class SpriteShapes {
  public:
    // Adds the picture for `key` filling `rect` (icons keep their shape in its centred
    // square). `unit` is pixels per canvas unit, which sets corner radii and outlines.
    static void Build(const std::string& key, RectF rect, Color tint, float unit, Shape2D& out);
    static bool Known(const std::string& key);
    // A repeating pattern texture ("dots", "stripes", "checker"; anything else draws dots)
    // seen through uv, a window in texture units: beyond 0..1 the texture repeats, so moving
    // the window scrolls the pattern. Texture v grows upwards, as in the texture's own space.
    static void BuildPattern(const std::string& texture, RectF rect, glm::vec4 uv, Color tint,
                             Shape2D& out);
    // The square an icon is drawn in: the largest one centred in rect.
    static RectF IconSquare(RectF rect);
};

}  // namespace render
