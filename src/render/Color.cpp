/*
 * Turns colour text into float channels, and float channels back into bytes or into measures of
 * brightness. Parse picks the notation by the leading '#', and both notations pass through
 * FromBytes, so parsed channels lie in 0..1. Blending and shading may leave that range, which is
 * why Bytes and RelativeLuminance clamp first.
 */
#include "render/Color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace render {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names must be stored in lower case, because the lookup folds only the text it is given.
struct NamedColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

// The usual web meanings, so a designer's "green" is the green they know from HTML.
constexpr NamedColor NAMED_COLORS[] = {
    {"red", 255, 0, 0},       {"green", 0, 128, 0},     {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},  {"white", 255, 255, 255}, {"black", 0, 0, 0},
    {"orange", 255, 165, 0},  {"purple", 128, 0, 128},  {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"lime", 0, 255, 0},      {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255}, {"brown", 165, 42, 42},   {"silver", 192, 192, 192},
    {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},      {"olive", 128, 128, 0},
    {"teal", 0, 128, 128},
};

// Folds ASCII capitals in a only; b must already be lower case or it can't match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits fill only the first three bytes, so alpha stays at 255, opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    for (const NamedColor& named : NAMED_COLORS) {
        if (EqualsIgnoreCase(name, named.name)) return FromBytes(named.r, named.g, named.b);
    }
    return std::nullopt;
}

std::optional<Color> Color::Parse(std::string_view text) {
    // A leading '#' settles the notation: malformed hex gives nullopt and isn't tried as a name.
    if (!text.empty() && text[0] == '#') return FromHex(text);
    return FromName(text);
}

Color Color::Hex(std::string_view text) {
    std::optional<Color> parsed = FromHex(text);
    if (!parsed) throw std::invalid_argument("not a #RRGGBB colour: " + std::string(text));
    return *parsed;
}

std::array<std::uint8_t, 4> Color::Bytes() const {
    auto toByte = [](float v) {
        // std::lround of the product, without the library call every corner of every shape
        // paid: in a double, p + 0.5 is exact for p in 0..255, and truncating it rounds
        // halves up as lround does. NaN gives 0, as lround's result did.
        const float p = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        // NaN passes through the clamp because every comparison with it is false; the negated test
        // catches it before the cast to int, which would be undefined.
        if (!(p >= 0.0f)) return std::uint8_t{0};
        // A channel of 0.5 gives 127.5, then 128.0, and so byte 128.
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(p) + 0.5));
    };
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

float Color::RelativeLuminance() const {
    auto linear = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so white comes out as 1.
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float Color::ContrastRatio(Color a, Color b) {
    const float la = a.RelativeLuminance();
    const float lb = b.RelativeLuminance();
    // Putting the lighter colour on top makes the argument order irrelevant. The 0.05 keeps the
    // divisor above zero for black: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace render
