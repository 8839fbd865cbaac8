// One stat of a monster across its levels: entry i of the table is the value at level index i.
// The two stat kinds are also the names the detail panel shows next to the numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class StatType : int { HEALTH = 0, DAMAGE = 1 };

// The enumerator as written ("HEALTH"); throws std::out_of_range for undeclared values.
const char* ToString(StatType statType);
std::optional<StatType> ParseStatType(std::string_view name);

class Stat {
  public:
    StatType statType = StatType::HEALTH;
    std::vector<float> amounts;

    // "Health" or "Damage"; an undeclared value throws std::out_of_range naming "statType".
    static std::string GetStatName(StatType statType);
};

}  // namespace game
