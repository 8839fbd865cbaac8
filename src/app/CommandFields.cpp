/*
 * Turns the fields of one JSON command into checked C++ values. The public readers look a key up
 * through Find; when it is absent they hand back a fallback or throw an Error, depending on
 * whether the field is optional. WholeNumber and RequiredWholeNumber share ToWholeNumber for the
 * checks. The command is held by reference, so it must outlive the object that reads it.
 */
#include "app/CommandFields.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/JsonText.h"

namespace game {

using nlohmann::json;

namespace {

// The value as the script wrote it, cut short: a reply quotes it, it does not echo a novel,
// and writing the whole of a deep or long value first would cost what the reply saves.
std::string Written(const json& value) { return platform::JsonText::Quote(value); }

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

// Stream formatting drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string Plain(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// A key written with a JSON null is still found, so it fails the kind check instead of taking the
// fallback.
const json* CommandFields::Find(const char* key) const {
    auto it = command_.find(key);
    return it == command_.end() ? nullptr : &*it;
}

int CommandFields::ToWholeNumber(const char* key, const json& value, int min, int max,
                                 const char* unit) const {
    auto bounds = [&] { return " from " + std::to_string(min) + " to " + std::to_string(max); };
    // Whole numbers only: a frame count of 2.5 would quietly run 2.
    bool whole = value.is_number_integer();
    // 3.0 equals its floor and passes; 2.5 has the floor 2 and is refused, as is an infinity.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        whole = std::isfinite(d) && std::floor(d) == d;
    }
    if (!whole) {
        throw Error(Quoted(key) + " must be a whole number" + bounds() + ", not " + Written(value));
    }
    // Compared before any conversion, so 4294967296 or 1e300 never wraps or overflows.
    bool below = false;
    bool above = false;
    if (value.is_number_unsigned()) {
        above = value.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    } else if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        below = n < min;
        above = n > max;
    } else {
        const double d = value.get<double>();
        below = d < static_cast<double>(min);
        above = d > static_cast<double>(max);
    }
    // With max 600 and the unit "frames", 700 is answered with "at most 600 frames a command";
    // without a unit it gets the general message below.
    if (above && *unit != '\0') {
        throw Error(Quoted(key) + " is at most " + std::to_string(max) + " " + unit +
                    " a command, not " + Written(value));
    }
    if (below || above) {
        throw Error(Quoted(key) + " must be a whole number" + bounds() + ", not " + Written(value));
    }
    // A float that gets here lies between min and max, both ints, so the cast cannot overflow.
    return value.is_number_float() ? static_cast<int>(value.get<double>()) : value.get<int>();
}

int CommandFields::WholeNumber(const char* key, int fallback, int min, int max,
                               const char* unit) const {
    const json* value = Find(key);
    return value ? ToWholeNumber(key, *value, min, max, unit) : fallback;
}

int CommandFields::RequiredWholeNumber(const char* key, int min, int max) const {
    return ToWholeNumber(key, Required(key), min, max, "");
}

// The fallback is returned as it stands, without a check against min and max.
double CommandFields::Number(const char* key, double fallback, double min, double max) const {
    const json* value = Find(key);
    if (!value) return fallback;
    // The kind is tested first because get<double> on a string throws the library's own exception,
    // not an Error.
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        throw Error(Quoted(key) + " must be a number, not " + Written(*value));
    }
    const double d = value->get<double>();
    if (d < min || d > max) {
        throw Error(Quoted(key) + " must be a number from " + Plain(min) + " to " + Plain(max) +
                    ", not " + Written(*value));
    }
    return d;
}

bool CommandFields::Bool(const char* key, bool fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        throw Error(Quoted(key) + " must be true or false, not " + Written(*value));
    }
    return value->get<bool>();
}

std::string CommandFields::String(const char* key, const std::string& fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) {
        throw Error(Quoted(key) + " must be a string, not " + Written(*value));
    }
    return value->get<std::string>();
}

std::string CommandFields::RequiredString(const char* key) const {
    // A missing field becomes the empty fallback, so both cases share one message; a field of
    // another kind has already thrown in String.
    std::string text = String(key, "");
    if (text.empty()) throw Error(Quoted(key) + " is missing or empty");
    return text;
}

const json& CommandFields::Required(const char* key) const {
    const json* value = Find(key);
    if (!value) throw Error(Quoted(key) + " is missing");
    return *value;
}

}  // namespace game
