// The table of battlefield shapes by mesh key: what a skinned mesh of each kind looks like in
// low-poly form, in its object's space (y up, facing +z, standing on y = 0), on which draw
// layer, and whether it sinks into the ground and throws a blob shadow.
//
// Natural sizes at scale 1: most kinds fill the unit box, 1 across (-0.5..0.5) and standing
// from y = 0 to 1 ("ground" and "lane" flat at y = 0, "wall", "box", "sphere", "cylinder"
// centred on the origin), so a body scaled by (2 radius, height, 2 radius) takes that size:
// "castle", the characters ("unit_melee", "unit_ranged", "enemy_melee", "enemy_ranged",
// "boss"; "monster" and "enemy" draw the melee ones) and "coinpile" at full size (it shrinks
// with blend shape 0 below 100). "proxy" is a 0.6 post, "projectile" a 0.3 ball, "eye" a
// 0.15 ball, "tree" 2.5 tall, "rock" 1 across. The effects fill the unit box too: "flames"
// (a crown of flame tongues) and "poison_cloud" (venom bubbles) around a body scaled like it,
// "lightning" a bolt from y = 1 down to the ground whose thickness follows the x scale, and
// "shock_ring" a flat ring of radius 0.5 on the ground. The scenery (SceneryKinds) decorates
// only: "meadow" (the grass around the lane, under everything) and "path" (a dirt road along
// z) are flat over the unit square, "hill" a dome 1 tall, "fence" a unit run of posts and
// rails along x, "banner" a pole 1 tall with its cloth, "bush" 0.6 tall, "castle" a walled
// keep meant for a scale of about (13, 4.5, 5), "portal" an arch 1 wide and tall facing -z
// and "portal_swirl" a disc of radius 0.5 in the x-y plane. "volume" is never drawn; an
// unknown key draws the unit cube.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "render/Color.h"
#include "render/MeshBuilder.h"

namespace render {

class MeshKinds {
  public:
    static constexpr int BACKDROP_LAYER = -4;
    static constexpr int GROUND_LAYER = -3;
    static constexpr int LANE_LAYER = -2;
    static constexpr int SHADOW_LAYER = -1;

    struct Kind {
        std::string_view key;
        bool drawn = true;
        bool sinks = false;         // cut off at the ground when it goes below
        float shadowRadius = 0.0f;  // in object units; 0 for no shadow
        bool ground = false;        // the surface the others stand on
    };

    // The kind for a key; unknown keys answer a drawn box kind with the key empty.
    static Kind Find(std::string_view key);
    static bool Known(std::string_view key);
    // Adds the shape of `key` placed by model (the object's world matrix).
    static void Build(std::string_view key, const glm::mat4& model, Color color,
                      const std::vector<float>& blendShapeWeights, MeshBuilder& out);
};

}  // namespace render
