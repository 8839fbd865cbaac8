#include "render/BodyLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/Material.h"
#include "render/ColorGrade.h"

namespace render {
namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Close(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) <
           1e-3f;
}

Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

BodyLook BodyLook::FromMaterial(const platform::Material* material) {
    BodyLook look;
    if (!material) return look;
    look.tint = FromVec(material->color);
    // Only the shader says so: bodies' materials are named after their designer records, and
    // a "Death Knight" must not walk the field greyed out.
    look.dead = Lower(material->shader) == "death";
    if (material->IsKeywordEnabled(EMISSION_KEYWORD) && material->HasColor(EMISSION_COLOR)) {
        look.emission = FromVec(material->GetColor(EMISSION_COLOR));
    }
    return look;
}

Color BodyLook::Base(Color meshColor) const {
    // A dead body keeps its own colour to grey; the death material's colour would only
    // black it out. A colour set on the mesh and on its material alike is one colour.
    if (dead || Close(meshColor, tint)) return meshColor;
    return {meshColor.r * tint.r, meshColor.g * tint.g, meshColor.b * tint.b, meshColor.a * tint.a};
}

Color BodyLook::Apply(Color c) const {
    if (dead) {
        // Dead bodies keep a trace of their own colour so a player still sees what fell.
        float grey = ColorGrade::Luma(c) * 0.45f;
        c = ColorGrade::Mix(c, Color{grey, grey, grey, c.a}, 0.85f);
    }
    return c;
}

Color BodyLook::Emit(Color c) const {
    // Emission adds light whatever its alpha, as a glowing surface does.
    auto screen = [](float base, float light) {
        float e = std::clamp(light, 0.0f, 1.0f);
        return base + (1.0f - base) * e;
    };
    return {screen(c.r, emission.r), screen(c.g, emission.g), screen(c.b, emission.b), c.a};
}

}  // namespace render
