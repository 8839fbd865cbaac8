// How a UI graphic's drawn colours follow its material and its canvas groups: greyed by
// "_EffectAmount" (Rec. 601 luma), scaled by "_BrightnessAmount" and faded by the groups'
// alpha. The same grade applies to every part of a picture, so a greyed coin stays a coin.
#pragma once

#include "render/Color.h"

namespace platform {
class Material;
}

namespace render {

struct ColorGrade {
    float grey = 0.0f;        // 0 the picture's own colours .. 1 fully grey
    float brightness = 1.0f;  // multiplies the colour channels
    float alpha = 1.0f;       // multiplies the alpha

    // A graphic with no material, or one that never set a property, draws plainly.
    static ColorGrade FromMaterial(const platform::Material* material, float alpha);
    static float Luma(Color color) {
        return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    }
    Color Apply(Color color) const;
    bool operator==(const ColorGrade&) const = default;
    // Straight blend of every channel, alpha included.
    static Color Mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

}  // namespace render
