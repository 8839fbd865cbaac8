// A straight (not premultiplied) RGBA colour with float channels in 0..1, the form tweens and
// materials blend in. Parses the "#RRGGBB" / "#RRGGBBAA" notation and the few colour names
// designers write in text tags.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace render {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA", either case; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // A named colour ("red", "grey", ...), case-insensitive; nullopt when unknown.
    static std::optional<Color> FromName(std::string_view name);
    // Either notation, as accepted inside a colour tag.
    static std::optional<Color> Parse(std::string_view text);
    // For colours written in code: an invalid literal is a programming error, so it throws.
    static Color Hex(std::string_view text);

    // Channels clamped to 0..1 and rounded to the nearest byte.
    std::array<std::uint8_t, 4> Bytes() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies the colour channels only: shading darkens without fading.
    Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    // Moves the colour channels toward white by t (0..1): lightening brightens without fading.
    Color Lighter(float t) const {
        return {r + (1.0f - r) * t, g + (1.0f - g) * t, b + (1.0f - b) * t, a};
    }
    // Pictures with colours of their own take a (near) white tint as "keep them": `own` at the
    // tint's alpha. Any other tint replaces the picture's main colour.
    static Color BaseColor(Color tint, Color own) {
        const bool nearWhite = tint.r > 0.97f && tint.g > 0.97f && tint.b > 0.97f;
        return nearWhite ? own.WithAlpha(tint.a) : tint;
    }
    // The luminance a reader perceives (sRGB channels made linear, weighted by the eye's
    // sensitivity): 0 for black, 1 for white. Alpha is ignored.
    float RelativeLuminance() const;
    // How far apart two colours read, from 1 (the same) to 21 (black on white); 4.5 is the
    // least that body text needs to be read with ease.
    static float ContrastRatio(Color a, Color b);
    bool operator==(const Color&) const = default;
};

}  // namespace render
