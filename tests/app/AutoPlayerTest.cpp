/*
 * Feeds two skill choosers hand-built JSON offers and checks which slot each one picks, then
 * checks the text line that lists a battle's chosen skills. Skill and Cards build the inputs, the
 * tables hold one situation per row, and a loop runs each row through the chooser. The functions
 * under test are called on the class with plain values, so no game is started.
 */
#include "app/AutoPlayer.h"

#include "app/CasualStyle.h"

#include <gtest/gtest.h>

using game::AutoPlayer;
using nlohmann::json;

namespace {

// The cost is text, as in an offer: either digits or the word "Free", which the choosers have to
// treat as costing nothing.
json Skill(const char* header, const char* cost, const char* type) {
    return {{"header", header}, {"costText", cost}, {"monsterType", type}};
}

// A card with a null type is added to the end of whatever is passed in, so each row also proves
// that the chooser copes with null among the cards.
json Cards(std::vector<const char*> types) {
    json cards = json::array();
    for (const char* t : types) cards.push_back({{"monsterType", t}});
    cards.push_back({{"monsterType", nullptr}});  // a locked card
    return cards;
}

// The built-in player's skill choice, case by case as its strategy states it.
TEST(AutoPlayer, ChoosesTheCheapestRaiseForTheMostPlayedTypeWhileTheCoinsKeepTheirMargin) {
    // The order matters: the first slot is free, the second dearer than the third. Expecting slot
    // 1 for a Naga favourite therefore rules out a chooser that takes the first or the cheapest
    // skill.
    const json mixed = {Skill("Free fire", "Free", "GENERAL"), Skill("Naga up", "14", "NAGA"),
                        Skill("Bones up", "12", "SKELETON")};
    struct Case {
        const char* name;
        json offer;
        // With the margin plus 13 coins, paying 14 would leave one coin less than the margin and
        // paying 12 one more, so slot 2 wins. With the margin plus 5 only the free skill keeps it.
        double coins;
        std::map<std::string, int> plays;
        json cards;
        int expected;
    } cases[] = {
        {"the most played type's raise",
         mixed,
         200,
         {{"NAGA", 3}, {"SKELETON", 1}},
         Cards({"SKELETON", "NAGA"}),
         1},
        {"nothing played: the type on more cards",
         mixed,
         200,
         {},
         Cards({"NAGA", "SKELETON", "SKELETON"}),
         2},
        {"a tie of cards: the earlier card", mixed, 200, {}, Cards({"SKELETON", "NAGA"}), 2},
        {"the favourite's raise would break the margin: another type's",
         mixed,
         AutoPlayer::kCoinSafetyMargin + 13,
         {{"NAGA", 5}},
         Cards({"SKELETON", "NAGA"}),
         2},
        {"no raise keeps the margin: a free GENERAL one",
         mixed,
         AutoPlayer::kCoinSafetyMargin + 5,
         {{"NAGA", 5}},
         Cards({"SKELETON", "NAGA"}),
         0},
        {"the cheapest of two raises for the type",
         {Skill("Dear", "30", "SKELETON"), Skill("Cheap", "9", "SKELETON"),
          Skill("Purse", "15", "GENERAL")},
         200,
         {},
         Cards({"SKELETON"}),
         1},
        {"the cheapest GENERAL one when no raise is offered",
         {Skill("Purse", "15", "GENERAL"), Skill("Haste", "12", "GENERAL"),
          Skill("Fury", "20", "GENERAL")},
         200,
         {},
         Cards({"SKELETON"}),
         1},
        {"nothing keeps the margin: the cheapest of all",
         {Skill("Purse", "15", "GENERAL"), Skill("Bones", "12", "SKELETON")},
         30,
         {},
         Cards({"SKELETON"}),
         1},
        {"no offer", json::array(), 200, {}, Cards({"SKELETON"}), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AutoPlayer::ChooseSkill(c.offer, c.coins, c.plays, c.cards), c.expected);
    }
}

// The casual player takes the first skill its coins reach, whatever it raises.
TEST(CasualStyle, TakesTheFirstSkillTheCoinsReach) {
    struct Case {
        const char* name;
        json offer;
        // Unlike the other chooser, no margin is kept: 12 coins buy a skill costing 12. Fractions
        // count too, so 14.5 coins pass over 15 and buy 14.
        double coins;
        int expected;
    } cases[] = {
        {"the first slot when it is affordable",
         {Skill("Bones up", "12", "SKELETON"), Skill("Free fire", "Free", "GENERAL")},
         50,
         0},
        {"a dear first slot is passed over",
         {Skill("Purse", "15", "GENERAL"), Skill("Naga up", "14", "NAGA"),
          Skill("Free fire", "Free", "GENERAL")},
         14.5,
         1},
        {"exactly the coins is affordable",
         {Skill("Purse", "15", "GENERAL"), Skill("Bones up", "12", "SKELETON")},
         12,
         1},
        {"nothing affordable: the cheapest",
         {Skill("Purse", "15", "GENERAL"), Skill("Bones up", "12", "SKELETON"),
          Skill("Naga up", "14", "NAGA")},
         5,
         1},
        {"no offer", json::array(), 50, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::CasualStyle::FirstAffordable(c.offer, c.coins), c.expected) << c.name;
    }
}

TEST(AutoPlayer, TheSkillsLineNamesEverySkillChosenOrNone) {
    AutoPlayer::BattleRecord r;
    EXPECT_EQ(AutoPlayer::FormatSkills(r), "            skills: none");
    // Each entry carries one price in brackets; the autoplay script test counts opening brackets
    // to count skills.
    r.skills = {"Thick Bones (10)", "Ember Oil (Free)"};
    EXPECT_EQ(AutoPlayer::FormatSkills(r),
              "            skills: Thick Bones (10), Ember Oil (Free)");
}

}  // namespace
