#include "render/ColorGrade.h"

#include <algorithm>

#include "platform/Material.h"

namespace render {

ColorGrade ColorGrade::FromMaterial(const platform::Material* material, float alpha) {
    ColorGrade grade;
    grade.alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (!material) return grade;
    grade.grey = std::clamp(material->GetFloat("_EffectAmount"), 0.0f, 1.0f);
    // An unset brightness reads as 0 from the material, which must not black the picture out.
    if (material->HasFloat("_BrightnessAmount")) {
        grade.brightness = std::max(0.0f, material->GetFloat("_BrightnessAmount"));
    }
    return grade;
}

Color ColorGrade::Apply(Color color) const {
    float luma = Luma(color);
    Color out{color.r + (luma - color.r) * grey, color.g + (luma - color.g) * grey,
              color.b + (luma - color.b) * grey, color.a * alpha};
    return out.Shaded(brightness);
}

}  // namespace render
