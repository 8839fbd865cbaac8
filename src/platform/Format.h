// Number and time texts as the game's labels show them: whole numbers rounded half away from
// zero, numbers as they stand, and wave countdowns as minutes and seconds.
#pragma once

#include <string>

namespace platform {

// No decimals, half away from zero (2.5 -> "3", -2.5 -> "-3"); never "-0".
std::string FormatF0(double value);

// The shortest decimal text that reads back as the same float, never in exponent form:
// 100 -> "100", 12.5 -> "12.5", 0.1f -> "0.1", -0 -> "0".
std::string FormatNumber(float value);

// "mm:ss" of a time span: fractions of a second dropped, whole hours not shown
// (75.6 -> "01:15", 3675 -> "01:15"). Negative, infinite or NaN spans show "00:00".
std::string FormatMinutesSeconds(double seconds);

}  // namespace platform
