/*
 * Maps stat kinds to two sets of names: upper-case ones that ParseStatType reads back, and
 * capitalised ones for display, which it does not accept.
 */
#include "collection/Stat.h"

#include <stdexcept>

namespace game {

namespace {

// Marked noreturn so that the functions ending in this call need no return value after their
// switch.
[[noreturn]] void ThrowOutOfRange(StatType statType) {
    throw std::out_of_range("statType: value " + std::to_string(static_cast<int>(statType)) +
                            " is not a StatType");
}

}  // namespace

const char* ToString(StatType statType) {
    switch (statType) {
        case StatType::HEALTH:
            return "HEALTH";
        case StatType::DAMAGE:
            return "DAMAGE";
    }
    ThrowOutOfRange(statType);
}

std::optional<StatType> ParseStatType(std::string_view name) {
    if (name == "HEALTH") return StatType::HEALTH;
    if (name == "DAMAGE") return StatType::DAMAGE;
    return std::nullopt;
}

std::string Stat::GetStatName(StatType statType) {
    switch (statType) {
        case StatType::HEALTH:
            return "Health";
        case StatType::DAMAGE:
            return "Damage";
    }
    ThrowOutOfRange(statType);
}

}  // namespace game
