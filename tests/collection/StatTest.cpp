/*
 * Pins the display names of stat types and the conversion between enum values and their text,
 * including how unknown input is refused.
 */
#include "collection/Stat.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "collection/MonsterType.h"
#include "collection/TierType.h"

namespace game {
namespace {

TEST(StatTest, StatNames) {
    EXPECT_EQ(Stat::GetStatName(StatType::HEALTH), "Health");
    EXPECT_EQ(Stat::GetStatName(StatType::DAMAGE), "Damage");
    try {
        // No enumerator has the value 5; the cast gets it past the compiler, so only a run-time
        // check can reject it.
        Stat::GetStatName(static_cast<StatType>(5));
        FAIL() << "undeclared stat type accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "statType: value 5 is not a StatType");
    }
}

TEST(StatTest, EnumNamesRoundTripAndRejectOthers) {
    for (TierType tier : allTierTypes) EXPECT_EQ(ParseTierType(ToString(tier)), tier);
    for (MonsterType type : allMonsterTypes) EXPECT_EQ(ParseMonsterType(ToString(type)), type);
    EXPECT_EQ(ParseStatType(ToString(StatType::DAMAGE)), StatType::DAMAGE);
    EXPECT_EQ(ToString(TierType::RARE), std::string("RARE"));
    EXPECT_EQ(static_cast<int>(MonsterType::BLACKKNIGHT), 7);
    // Parsing is case-sensitive, and text that matches no name gives nullopt instead of an
    // exception.
    EXPECT_EQ(ParseTierType("rare"), std::nullopt);
    EXPECT_EQ(ParseMonsterType(""), std::nullopt);
}

}  // namespace
}  // namespace game
