// How a body's material changes the colours it is drawn in: the material's colour tints the
// mesh colour (the same colour given to both counts once), a death material ("death" shader,
// or a material named so) drains the body's own colour to a dark grey, and an enabled
// "_EmissionColor" lightens every part towards that colour, which is how a hit flash shows
// (a black emission leaves the body as it is).
#pragma once

#include "render/Color.h"

namespace platform {
class Material;
}

namespace render {

struct BodyLook {
    Color tint{1, 1, 1, 1};
    bool dead = false;
    Color emission{0, 0, 0, 1};  // screen-blended over every part; black does nothing

    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* EMISSION_KEYWORD = "_EMISSION";

    static BodyLook FromMaterial(const platform::Material* material);
    // The mesh colour as the body's main colour.
    Color Base(Color meshColor) const;
    // Every part's colour after death, before lighting.
    Color Apply(Color partColor) const;
    // The lit colour with the emission's light added on top.
    Color Emit(Color litColor) const;
    bool emits() const { return emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f; }
    bool operator==(const BodyLook&) const = default;
};

}  // namespace render
