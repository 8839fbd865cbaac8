/*
 * Turns numbers into label text, dealing with NaN and infinity before any rounding or conversion.
 * Both number formatters also catch zero early, because negative zero would otherwise print its
 * sign.
 */
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

std::string FormatF0(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // std::round is exact and rounds halves away from zero, unlike printf's half-to-even.
    double rounded = std::round(value);
    // -0.3 rounds to negative zero, which compares equal to 0 and so loses its minus.
    if (rounded == 0) return "0";
    char text[400];  // the largest double has 309 digits
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

std::string FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char text[64];  // the largest float has 39 digits
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return FormatF0(value);
    return std::string(text, end);
}

std::string FormatMinutesSeconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, lands here with zero and
    // negative spans.
    if (!(seconds > 0) || std::isinf(seconds)) return "00:00";
    const double whole = std::trunc(seconds);
    // The remainder is taken before the cast, so a huge span cannot overflow the int.
    const int secs = static_cast<int>(std::fmod(whole, 60.0));
    const int minutes = static_cast<int>(std::fmod(std::trunc(whole / 60.0), 60.0));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

}  // namespace platform
