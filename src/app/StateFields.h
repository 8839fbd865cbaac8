// Reads fields of the automation state as the built-in player needs them: a field that is
// missing or of another kind reads as a plain default, never as an exception, since the state
// of a scene still being built may lack whole objects.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game::state_fields {

// The field, or null when `j` is no object or has no such key.
inline const nlohmann::json& Field(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty;
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it == j.end() ? empty : *it;
}

inline bool Flag(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = Field(j, key);
    return v.is_boolean() && v.get<bool>();
}

inline int Int(const nlohmann::json& j, const char* key, int otherwise = -1) {
    const nlohmann::json& v = Field(j, key);
    return v.is_number() ? v.get<int>() : otherwise;
}

inline double Number(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = Field(j, key);
    return v.is_number() ? v.get<double>() : 0.0;
}

inline std::string Text(const nlohmann::json& j, const char* key,
                        const std::string& otherwise = std::string()) {
    const nlohmann::json& v = Field(j, key);
    return v.is_string() ? v.get<std::string>() : otherwise;
}

}  // namespace game::state_fields
